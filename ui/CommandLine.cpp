// The few options the game takes; anything else is refused, not passed on to Qt.
#include "ui/CommandLine.h"

#include <string_view>

namespace ui {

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
            line.error = std::string(argument.starts_with('-') ? "unknown option '" : "unexpected argument '") +
                         std::string(argument) + "' (see mirelo --help)";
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
    return "Usage: mirelo [--data-dir]\n"
           "Find the pool ball that is shown twice on the board.\n"
           "\n"
           "  --data-dir  keep the hall of fame (HISCORE.DAT) in $XDG_DATA_HOME/mirelo,\n"
           "              by default ~/.local/share/mirelo, instead of the current\n"
           "              directory; a missing one is created, and ~/HISCORE.DAT is\n"
           "              copied into it once. The desktop menu starts the game so.\n"
           "  --help      print this help and exit\n"
           "  --version   print the version and exit\n";
}

} // namespace ui
