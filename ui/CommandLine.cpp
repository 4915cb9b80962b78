// The few options the game takes; anything else is refused, not passed on to Qt.
#include "ui/CommandLine.h"

#include "ui/Translations.h"

#include <QCoreApplication>
#include <string_view>

namespace ui {

namespace {

// Read before the application object exists: the texts come straight from the loaded catalogue.
QString text(const char *sourceText)
{
    return translated("CommandLine", sourceText);
}

} // namespace

CommandLine parseCommandLine(int argc, const char *const *argv)
{
    CommandLine line;
    bool help = false;
    bool version = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help")
            help = true;
        else if (argument == "--version")
            version = true;
        else if (argument == "--data-dir")
            line.dataDirectory = true;
        else {
            line.action = CommandLine::Action::Error;
            const QString message =
                argument.starts_with('-')
                    //: %1 is what the player typed; the option names stay as they are.
                    ? text(QT_TRANSLATE_NOOP("CommandLine", "unknown option '%1' (see mirelo --help)"))
                    //: %1 is what the player typed; the option names stay as they are.
                    : text(QT_TRANSLATE_NOOP("CommandLine", "unexpected argument '%1' (see mirelo --help)"));
            line.error = message.arg(QString::fromLocal8Bit(argument.data(), qsizetype(argument.size()))).toStdString();
            return line;
        }
    }
    if (help)
        line.action = CommandLine::Action::Help;
    else if (version)
        line.action = CommandLine::Action::Version;
    return line;
}

std::string helpText()
{
    //: What mirelo --help prints. The option names, HISCORE.DAT and the paths stay as they are;
    //: keep the lines within 80 columns and the descriptions aligned.
    return text(QT_TRANSLATE_NOOP("CommandLine",
                                  "Usage: mirelo [--data-dir]\n"
                                  "Find the pool ball that is shown twice on the board.\n"
                                  "\n"
                                  "  --data-dir  keep the hall of fame (HISCORE.DAT) in $XDG_DATA_HOME/mirelo,\n"
                                  "              by default ~/.local/share/mirelo, instead of the current\n"
                                  "              directory; a missing one is created, and ~/HISCORE.DAT is\n"
                                  "              copied into it once. The desktop menu starts the game so.\n"
                                  "  --help      print this help and exit\n"
                                  "  --version   print the version and exit\n"))
        .toStdString();
}

} // namespace ui
