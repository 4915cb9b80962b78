// The program's arguments, read before the application object exists so that --help needs no
// display; its texts speak the language that loadTranslations chose.
#pragma once

#include <string>

namespace ui {

struct CommandLine {
    enum class Action { Play, Help, Version, Error };
    Action action = Action::Play;
    // Keep the hall of fame in the player's data directory rather than the current one.
    bool dataDirectory = false;
    // For Action::Error: the one line that says what was wrong.
    std::string error;
};

CommandLine parseCommandLine(int argc, const char *const *argv);

// What --help prints.
std::string helpText();

} // namespace ui
