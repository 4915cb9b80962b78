// The program's entry: the arguments, the application object, the main window and the message loop.
#include "assets/Sounds.h"
#include "toolkit/TApplication.h"
#include "ui/BuildInfo.h"
#include "ui/CommandLine.h"
#include "ui/ProgramIcon.h"
#include "ui/StartUp.h"
#include "ui/Unit1.h"

#include <QGuiApplication>

#include <cstdio>
#include <optional>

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

    std::optional<TApplication> application;
    ui::openDisplayOrExit([&] { application.emplace(argc, argv); });
    const std::optional<QString> dataDirectory = ui::dataDirectory(line.dataDirectory);
    if (!dataDirectory)
        return 1;
    Application->Initialize();
    const QString name = QStringLiteral("Mirelo");
    Application->setTitle(name);
    QCoreApplication::setApplicationVersion(QStringLiteral(MIRELO_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(MIRELO_APP_ID));
    Application->CreateForm(Form1);
    Form1->dataDirectory = *dataDirectory;
    ui::setProgramIcon(Form1);
    Form1->setSoundPlayer(assets::createSystemSoundPlayer({name, QStringLiteral(MIRELO_APP_ID)}));
    return Application->Run();
}
