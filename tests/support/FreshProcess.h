// Runs of this test binary in a process of its own: a test whose subject is the whole process
// (what a new one has loaded, the mounts it sees), or a named child entry whose output a test reads.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <string>
#include <gtest/gtest.h>

namespace testsupport {

enum class Mounts { Host, Private };

struct FreshRun {
    bool finished = false; // ended by itself in time
    int exitCode = -1;
    QString output;        // standard output and error together
};

// In main, while the process has one thread: takes up what the parent asked of this process.
void setUpFreshProcess();

// True in a process that runCurrentTestInFreshProcess started.
bool inFreshProcess();
// Runs the current test again, alone, in a new process of this binary, which starts with the
// environment given: a test changes its variables for the child, never in a process with threads.
FreshRun runCurrentTestInFreshProcess(Mounts mounts,
                                      const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());
// The exit code of a run of a test binary in which every test skipped and none failed: ctest's
// SKIP_RETURN_CODE for these tests (tests/DiscoverTests.cmake).
constexpr int kSkippedExitCode = MIRELO_SKIPPED_EXIT_CODE;

enum class FreshOutcome { Passed, Skipped, Failed };
// The outcome of the current test's run in a fresh process, as its lines and exit code tell it.
FreshOutcome outcomeOf(const FreshRun &run);

// An entry that `runChildEntry(name)` runs in a new process of this binary instead of the tests;
// it returns the process's exit code.
using ChildEntry = int (*)();
bool registerChildEntry(const char *name, ChildEntry entry);
// The entry main runs instead of the tests, or null.
ChildEntry childEntryToRun();
FreshRun runChildEntry(const char *name, const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

} // namespace testsupport

// Runs the rest of the test in a new process of this binary and takes its outcome as the test's.
// For what no test before it in the same process may have touched. The environment is only
// evaluated in the parent.
#define MIRELO_RUN_IN_FRESH_PROCESS(mounts) \
    MIRELO_RUN_IN_FRESH_PROCESS_WITH(mounts, QProcessEnvironment::systemEnvironment())
#define MIRELO_RUN_IN_FRESH_PROCESS_WITH(mounts, environment)                                      \
    do {                                                                                           \
        if (!::testsupport::inFreshProcess()) {                                                    \
            const ::testsupport::FreshRun freshRun = ::testsupport::runCurrentTestInFreshProcess(mounts, environment); \
            const ::testsupport::FreshOutcome outcome = ::testsupport::outcomeOf(freshRun);       \
            if (outcome == ::testsupport::FreshOutcome::Skipped)                                   \
                GTEST_SKIP() << "in a fresh process:\n" << freshRun.output.toStdString();          \
            if (outcome == ::testsupport::FreshOutcome::Failed)                                    \
                FAIL() << "in a fresh process:\n" << freshRun.output.toStdString();               \
            return;                                                                                \
        }                                                                                          \
    } while (false)
