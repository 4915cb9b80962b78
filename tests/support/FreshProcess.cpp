// Runs of this test binary in a process of its own.
#include "support/FreshProcess.h"

#include "support/ScratchDisk.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdio>
#include <map>
#include <string>

namespace testsupport {
namespace {

// What the parent asks of the child; main takes each away, so that no process below inherits it.
constexpr char kFreshTest[] = "MIRELO_TEST_FRESH";
constexpr char kPrivateMounts[] = "MIRELO_TEST_PRIVATE_MOUNTS";
constexpr char kChildEntry[] = "MIRELO_TEST_CHILD_ENTRY";

QString freshTest;
QString childEntry;

std::map<std::string, ChildEntry> &childEntries()
{
    static std::map<std::string, ChildEntry> entries;
    return entries;
}

QString takeVariable(const char *name)
{
    const QString value = qEnvironmentVariable(name);
    qunsetenv(name);
    return value;
}

FreshRun runThisBinary(const QStringList &arguments, QProcessEnvironment environment)
{
    // The child's own GoogleTest flags are the ones given here: no shuffle, repeat or report file
    // of the parent's.
    for (const QString &name : environment.keys())
        if (name.startsWith(QStringLiteral("GTEST_")))
            environment.remove(name);
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    FreshRun run;
    // The deadline guards against a hang and measures nothing.
    run.finished = child.waitForFinished(120000) && child.exitStatus() == QProcess::NormalExit;
    if (!run.finished) {
        child.kill();
        child.waitForFinished();
    }
    run.exitCode = child.exitCode();
    run.output = QString::fromUtf8(child.readAll());
    if (!run.finished)
        run.output += QStringLiteral("\n(the child crashed or did not end in time)");
    return run;
}

QString currentTestName()
{
    const testing::TestInfo *test = testing::UnitTest::GetInstance()->current_test_info();
    return QString::fromLatin1(test->test_suite_name()) + QLatin1Char('.') + QString::fromLatin1(test->name());
}

} // namespace

void setUpFreshProcess()
{
    freshTest = takeVariable(kFreshTest);
    childEntry = takeVariable(kChildEntry);
    if (!takeVariable(kPrivateMounts).isEmpty()) {
        const std::string report = enterPrivateMountNamespace();
        if (!report.empty())
            std::fprintf(stderr, "%s\n", report.c_str());
    }
}

bool inFreshProcess()
{
    return !freshTest.isEmpty();
}

FreshRun runCurrentTestInFreshProcess(Mounts mounts, const QProcessEnvironment &childEnvironment)
{
    const QString name = currentTestName();
    QProcessEnvironment environment = childEnvironment;
    environment.insert(QString::fromLatin1(kFreshTest), name);
    if (mounts == Mounts::Private)
        environment.insert(QString::fromLatin1(kPrivateMounts), QStringLiteral("1"));
    return runThisBinary({QStringLiteral("--gtest_filter=") + name}, environment);
}

FreshOutcome outcomeOf(const FreshRun &run)
{
    // The test's own lines and the exit code that goes with them, so that a filter that matched
    // nothing is no pass and a skip followed by a failure at exit is no skip.
    const QString name = currentTestName();
    if (!run.finished || !run.output.contains(QStringLiteral("[ RUN      ] ") + name + '\n'))
        return FreshOutcome::Failed;
    if (run.exitCode == 0 && run.output.contains(QStringLiteral("[       OK ] ") + name + QStringLiteral(" (")))
        return FreshOutcome::Passed;
    if (run.exitCode == kSkippedExitCode && run.output.contains(QStringLiteral("[  SKIPPED ] ") + name + QStringLiteral(" (")))
        return FreshOutcome::Skipped;
    return FreshOutcome::Failed;
}

bool registerChildEntry(const char *name, ChildEntry entry)
{
    return childEntries().emplace(name, entry).second;
}

ChildEntry childEntryToRun()
{
    if (childEntry.isEmpty())
        return nullptr;
    const auto found = childEntries().find(childEntry.toStdString());
    if (found == childEntries().end()) {
        std::fprintf(stderr, "no child entry %s in this binary\n", qPrintable(childEntry));
        return [] { return 2; };
    }
    return found->second;
}

FreshRun runChildEntry(const char *name, const QProcessEnvironment &environment)
{
    QProcessEnvironment childEnvironment = environment;
    childEnvironment.insert(QString::fromLatin1(kChildEntry), QString::fromLatin1(name));
    return runThisBinary({}, childEnvironment);
}

} // namespace testsupport
