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
// Runs the current test again, alone, in a new process of this binary.
FreshRun runCurrentTestInFreshProcess(Mounts mounts);
enum class FreshOutcome { Passed, Skipped, Failed };
// The outcome of the current test's run in a fresh process, as its own lines tell it.
FreshOutcome outcomeOf(const FreshRun &run);
// The output of a failed fresh run, to show in the failure: its skip lines reworded, or ctest's
// GoogleTest expression ("[  SKIPPED ]") would file the failed test as skipped.
std::string failedOutput(const FreshRun &run);

// An entry that `runChildEntry(name)` runs in a new process of this binary instead of the tests;
// it returns the process's exit code.
using ChildEntry = int (*)();
bool registerChildEntry(const char *name, ChildEntry entry);
// The entry main runs instead of the tests, or null.
ChildEntry childEntryToRun();
FreshRun runChildEntry(const char *name, const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

} // namespace testsupport

// Runs the rest of the test in a new process of this binary and takes its outcome as the test's.
// For what no test before it in the same process may have touched.
#define MIRELO_RUN_IN_FRESH_PROCESS(mounts)                                                        \
    do {                                                                                           \
        if (!::testsupport::inFreshProcess()) {                                                    \
            const ::testsupport::FreshRun freshRun = ::testsupport::runCurrentTestInFreshProcess(mounts); \
            const ::testsupport::FreshOutcome outcome = ::testsupport::outcomeOf(freshRun);       \
            if (outcome == ::testsupport::FreshOutcome::Skipped)                                   \
                GTEST_SKIP() << "in a fresh process:\n" << freshRun.output.toStdString();          \
            if (outcome == ::testsupport::FreshOutcome::Failed)                                    \
                FAIL() << "in a fresh process:\n" << ::testsupport::failedOutput(freshRun);           \
            return;                                                                                \
        }                                                                                          \
    } while (false)
