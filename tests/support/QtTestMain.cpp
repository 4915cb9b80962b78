// GoogleTest entry for tests that need Qt: widgets run on the offscreen platform, no display needed,
// on a screen large enough for the whole window at every scale the tests take.
// A child run of the binary may take one test alone or a child entry instead of the tests.
#include "support/FreshProcess.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qgetenv("QT_QPA_PLATFORM") == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" MIRELO_OFFSCREEN_SCREEN);
    testsupport::setUpFreshProcess();
    testing::InitGoogleTest(&argc, argv);
    // The build lists the tests: no application, so no warnings about a session it does not have.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    QApplication app(argc, argv);
    if (const testsupport::ChildEntry entry = testsupport::childEntryToRun())
        return entry();
    return RUN_ALL_TESTS();
}
