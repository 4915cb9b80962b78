// The player's language: the game's catalogue and Qt's own, chosen from the desktop's languages.
#pragma once

#include <QString>

namespace ui {

// Loads, once, the catalogues of the first of the desktop's languages (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG) that the game speaks; English, the language of the code, needs none. Works
// before any application object exists, so that the command line speaks the language too.
void loadTranslations();

// Hands the loaded catalogues to the application object, so that every tr() finds them, and gives
// it the language's direction, from which the windows made after take theirs.
void installTranslations();

// A text of the game's catalogue, also before the application object exists or has the
// catalogues; the source text comes back where the catalogue lacks it.
QString translated(const char *context, const char *sourceText);

} // namespace ui
