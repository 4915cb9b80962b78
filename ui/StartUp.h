// The program's first steps before the window: opening a display, and moving into the data directory.
#pragma once

#include <functional>

namespace ui {

// Runs openDisplay (the QApplication's construction). Where no display can be opened, says so in
// one line on stderr and ends the program with exit code 1 instead of Qt's abort; Qt's other
// messages meanwhile are passed on afterwards.
void openDisplayOrExit(const std::function<void()> &openDisplay);

// Moves into the player's data directory for the game, made when missing, with the home
// directory's old HISCORE.DAT copied in once. False, with one line on stderr, where it cannot.
bool enterPlayerDataDirectory();

} // namespace ui
