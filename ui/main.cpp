// The program's entry: the application object, the main window and the message loop.
#include "assets/Pictures.h"
#include "assets/Sounds.h"
#include "toolkit/TApplication.h"
#include "ui/BuildInfo.h"
#include "ui/Unit1.h"

#include <QGuiApplication>

int main(int argc, char **argv)
{
    TApplication application(argc, argv);
    Application->Initialize();
    Application->setTitle(QStringLiteral("Mirelo"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MIRELO_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("mirelo"));
    // Decoded while the window's components are made; Qt's image loading wants QApplication first.
    assets::preloadPictures();
    Application->CreateForm(Form1);
    Application->setIcon(assets::programIcon());
    Form1->setSoundPlayer(assets::createSystemSoundPlayer());
    return Application->Run();
}
