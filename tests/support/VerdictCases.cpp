// Cases that end as their names say, for test_gtest_verdicts.py to see how ctest files each one. They
// run only in that test's own ctest run, never among the project's tests.
#include "support/FreshProcess.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

namespace {

// After the skip line and the main's own exit code, the process ends otherwise.
void exitWith3AtExit()
{
    std::atexit([] { std::_Exit(3); });
}

void dieOfASignalAtExit()
{
    std::atexit([] {
        std::signal(SIGSEGV, SIG_DFL);
        std::raise(SIGSEGV);
    });
}

} // namespace

TEST(Verdicts, Passes) {}

TEST(Verdicts, Skips)
{
    GTEST_SKIP() << "the reason of a real skip";
}

TEST(Verdicts, SkipsThenExitsWith3)
{
    exitWith3AtExit();
    GTEST_SKIP() << "a skip line before exit code 3";
}

TEST(Verdicts, SkipsThenDiesOfASignal)
{
    dieOfASignalAtExit();
    GTEST_SKIP() << "a skip line before a signal";
}

TEST(Verdicts, FailsThenSkips)
{
    ADD_FAILURE() << "the fault";
    GTEST_SKIP() << "a skip line after a failure";
}

TEST(Verdicts, SkipsInAFreshProcess)
{
    MIRELO_RUN_IN_FRESH_PROCESS(testsupport::Mounts::Host);
    GTEST_SKIP() << "the reason of a skip in a fresh process";
}

TEST(Verdicts, SkipsInAFreshProcessThenExitsWith3)
{
    MIRELO_RUN_IN_FRESH_PROCESS(testsupport::Mounts::Host);
    exitWith3AtExit();
    GTEST_SKIP() << "a skip line in a fresh process before exit code 3";
}
