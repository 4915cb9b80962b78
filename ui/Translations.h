// The player's language: the game's catalogue and Qt's own, chosen from the desktop's languages.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace ui {

// One environment variable's value, empty where it is unset.
using EnvironmentReader = std::function<QString(const char *name)>;

// The desktop's languages in its order, as gettext reads them: LANGUAGE's list, or where it is
// unset the messages locale (LC_ALL, else LC_MESSAGES, else LANG). In the C locale ("C", "POSIX" or
// none) LANGUAGE is ignored and the list is that locale alone.
QStringList desktopLanguages(const EnvironmentReader &variable);

// Of the game's catalogues (named "de", "pt_BR", ...), the one that serves the first desktop
// language it can: its own name, else its language without the territory ("nb_NO" takes "nb",
// and "no" is Bokmål as Qt reads it). A language written in several scripts also takes the
// catalogue of its script from another territory ("zh_HK" takes "zh_TW"); one script alone never
// crosses territories ("pt_PT" does not take "pt_BR"). Empty for English: where English or the C
// locale comes first, or no language is served.
QString chooseCatalogue(const QStringList &desktop, const QStringList &catalogues);

// Loads, once, the catalogues that chooseCatalogue picks from the environment; English, the
// language of the code, needs none. Works before any application object exists, so that the
// command line speaks the language too.
void loadTranslations();

// Hands the loaded catalogue to the application object, so that every tr() finds it, and gives it
// the language's direction, from which the windows made after take theirs. Qt's own catalogue for
// the language follows just before the first of Qt's texts is made.
void installTranslations();

// A text of the game's catalogue, also before the application object exists or has the
// catalogues; the source text comes back where the catalogue lacks it.
QString translated(const char *context, const char *sourceText);

} // namespace ui
