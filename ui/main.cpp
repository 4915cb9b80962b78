// The program's entry: the arguments, the application object, the main window and the message loop.
#include "assets/sound_engine/SystemSoundPlayer.h"
#include "toolkit/TApplication.h"
#include "ui/BuildInfo.h"
#include "ui/CommandLine.h"
#include "ui/LinkOpener.h"
#include "ui/ProgramIcon.h"
#include "ui/StartUp.h"
#include "ui/Translations.h"
#include "ui/Unit1.h"

#include <QGuiApplication>

#include <cstdio>
#include <optional>

int main(int argc, char **argv)
{
    // First: the command line's texts already speak the player's language.
    ui::loadTranslations();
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

    const QString name = QStringLiteral(MIRELO_NAME);
    // How the mixer lists the game: the icon is the application id, made from the web address.
    const assets::SoundStreamIdentity sound{name, QStringLiteral(MIRELO_APP_ID)};
    // Before the application object, which starts the first threads.
    const QByteArrayList soundVariables = assets::nameAlsaStreams(sound);
    std::optional<TApplication> application;
    ui::openDisplayOrExit([&] { application.emplace(argc, argv); });
    ui::installTranslations();
    const std::optional<QString> dataDirectory = ui::dataDirectory(line.dataDirectory);
    if (!dataDirectory)
        return 1;
    Application->Initialize();
    Application->setTitle(name);
    QCoreApplication::setApplicationVersion(QStringLiteral(MIRELO_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(MIRELO_APP_ID));
    const ui::LinkOpener links(soundVariables);
    Application->CreateForm(Form1);
    Form1->dataDirectory = *dataDirectory;
    ui::setProgramIcon(Form1);
    Form1->setSoundPlayer(assets::createSystemSoundPlayer(sound));
    return Application->Run();
}
