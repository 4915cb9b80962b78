// The program's first steps before the window: opening a display, and finding the score file's directory.
#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace ui {

// Runs openDisplay (the QApplication's construction). Where no display can be opened, says so in
// one line on stderr and ends the program with exit code 1 instead of Qt's abort; Qt's other
// messages meanwhile are passed on afterwards.
void openDisplayOrExit(const std::function<void()> &openDisplay);

// The directory of the score file, resolved once at start: the current one, or with playerData the
// player's data directory for the game, made when missing, with the home directory's old
// HISCORE.DAT copied in once. Nothing, with one line on stderr, where the data directory cannot be had.
std::optional<QString> dataDirectory(bool playerData);

} // namespace ui
