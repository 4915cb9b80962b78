// GoogleTest entry for tests that need Qt: widgets run on the offscreen platform, no display needed,
// on a screen large enough for the whole window at every scale the tests take.
// A child run of the binary may take one test alone or a child entry instead of the tests.
#include "support/FreshProcess.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

namespace {

// The desktop the tests were started in stays out of reach: a home and runtime directory of the
// run's own, no display, no session bus, no sound server, and ALSA with a null device alone. A test
// that needs one of these sets up its own. Children of this process inherit the same.
void leaveTheDesktop()
{
    static constexpr char kSandbox[] = "MIRELO_UNIT_SANDBOX";
    if (std::getenv(kSandbox))
        return;
    std::string root = (std::filesystem::temp_directory_path() / "mirelo-unit-XXXXXX").string();
    if (!::mkdtemp(root.data())) {
        std::perror("mirelo tests: no sandbox directory");
        std::exit(1);
    }
    static const std::string kept = root;
    std::atexit([] { std::error_code ignored; std::filesystem::remove_all(kept, ignored); });
    const std::string home = root + "/home", runtime = root + "/runtime", alsa = root + "/asound.conf";
    std::filesystem::create_directory(home);
    std::filesystem::create_directory(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    if (FILE *config = std::fopen(alsa.c_str(), "w")) {
        std::fputs("pcm.null { type null }\npcm.!default { type null }\n", config);
        std::fclose(config);
    }
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "AT_SPI_BUS_ADDRESS", "XAUTHORITY", "PULSE_COOKIE",
                             "PULSE_RUNTIME_PATH", "PIPEWIRE_RUNTIME_DIR", "XDG_SESSION_TYPE"})
        ::unsetenv(name);
    const std::pair<const char *, std::string> variables[] = {
        {kSandbox, root},
        {"HOME", home},
        {"XDG_RUNTIME_DIR", runtime},
        {"XDG_CONFIG_HOME", home + "/.config"},
        {"XDG_DATA_HOME", home + "/.local/share"},
        {"XDG_CACHE_HOME", home + "/.cache"},
        {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + runtime + "/no-bus"},
        {"PULSE_SERVER", "unix:" + runtime + "/no-pulse"},
        {"PIPEWIRE_REMOTE", runtime + "/no-pipewire"},
        {"ALSA_CONFIG_PATH", alsa},
    };
    for (const auto &[name, value] : variables)
        ::setenv(name, value.c_str(), 1);
}

// ctest tells a skip by the exit code alone, so that a process that printed a skip line and then
// failed or crashed is a failure.
int verdict(int result)
{
    const testing::UnitTest &run = *testing::UnitTest::GetInstance();
    if (result == 0 && run.skipped_test_count() > 0 && run.successful_test_count() == 0)
        return testsupport::kSkippedExitCode;
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    leaveTheDesktop();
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
    return verdict(RUN_ALL_TESTS());
}
