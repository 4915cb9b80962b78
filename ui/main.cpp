// The program's entry: the arguments, the application object, the main window and the message loop.
#include "assets/Pictures.h"
#include "assets/Sounds.h"
#include "hiscore/PlayerDataDirectory.h"
#include "toolkit/TApplication.h"
#include "ui/BuildInfo.h"
#include "ui/CommandLine.h"
#include "ui/Unit1.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace {

// What Qt said while it looked for a display: passed on if one opens, summed up if none does.
struct StartUpMessage {
    QtMsgType type;
    QString text;
};
QList<StartUpMessage> startUpMessages;

void startUpMessageHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtFatalMsg) {
        startUpMessages.append({type, message});
        return;
    }
    // Qt gives up on the platform with an abort; a missing display is the player's setting, not a crash.
    QString reason;
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        reason = QStringLiteral("neither DISPLAY nor WAYLAND_DISPLAY is set");
    else if (!startUpMessages.isEmpty())
        reason = startUpMessages.first().text.simplified();
    else
        reason = message.section(QLatin1Char('\n'), 0, 0).simplified();
    std::fprintf(stderr, "mirelo: cannot open a display: %s\n", qPrintable(reason));
    std::_Exit(1);
}

std::string homeDirectory()
{
    if (const char *home = std::getenv("HOME"); home && *home)
        return home;
    const passwd *entry = ::getpwuid(::getuid());
    return entry && entry->pw_dir ? entry->pw_dir : "";
}

// Moves into the player's data directory, where the form then finds HISCORE.DAT.
bool enterDataDirectory()
{
    const std::string home = homeDirectory();
    const auto directory = hiscore::playerDataDirectory(std::getenv("XDG_DATA_HOME"), home);
    if (directory.empty()) {
        std::fprintf(stderr, "mirelo: no data directory: neither XDG_DATA_HOME nor HOME is an absolute path\n");
        return false;
    }
    try {
        hiscore::prepareDataDirectory(directory, home, "HISCORE.DAT");
    } catch (const std::system_error &error) {
        std::fprintf(stderr, "mirelo: %s\n", error.what());
        return false;
    }
    if (::chdir(directory.c_str()) != 0) {
        std::fprintf(stderr, "mirelo: cannot enter %s\n", directory.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    const ui::CommandLine line = ui::parseCommandLine(argc, argv);
    switch (line.action) {
    case ui::CommandLine::Action::Help:
        std::fputs(ui::helpText().c_str(), stdout);
        return 0;
    case ui::CommandLine::Action::Version:
        std::printf("mirelo %s\n", MIRELO_VERSION);
        return 0;
    case ui::CommandLine::Action::Error:
        std::fprintf(stderr, "mirelo: %s\n", line.error.c_str());
        return 2;
    case ui::CommandLine::Action::Play:
        break;
    }

    const QtMessageHandler previous = qInstallMessageHandler(startUpMessageHandler);
    TApplication application(argc, argv);
    qInstallMessageHandler(previous);
    if (previous)
        for (const StartUpMessage &message : std::as_const(startUpMessages))
            previous(message.type, QMessageLogContext(), message.text);

    if (line.dataDirectory && !enterDataDirectory())
        return 1;
    Application->Initialize();
    Application->setTitle(QStringLiteral("Mirelo"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MIRELO_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(MIRELO_APP_ID));
    // Decoded while the window's components are made; Qt's image loading wants QApplication first.
    assets::preloadPictures();
    Application->CreateForm(Form1);
    Application->setIcon(assets::programIcon());
    Form1->setSoundPlayer(assets::createSystemSoundPlayer());
    return Application->Run();
}
