// The catalogues live in the program's resources (:/i18n), Qt's own in its translations folder.
#include "ui/Translations.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace ui {

namespace {

struct Catalogues {
    bool chosen = false;
    QString language;
    std::unique_ptr<QTranslator> game;
    std::unique_ptr<QTranslator> qt;
};

Catalogues &catalogues()
{
    static Catalogues loaded;
    return loaded;
}

// The game's catalogue for one of the desktop's languages, tried with its territory and without;
// the language's name, or empty where the game does not speak it.
QString loadGameCatalogue(QTranslator &translator, const QLocale &locale)
{
    const QString withTerritory = locale.name();
    for (const QString &name : {withTerritory, withTerritory.section(QLatin1Char('_'), 0, 0)}) {
        // Only this exact file: QTranslator would also take a shorter name's for a longer one.
        const QString file = QStringLiteral(":/i18n/mirelo_") + name + QStringLiteral(".qm");
        if (QFile::exists(file) && translator.load(file))
            return name;
    }
    return {};
}

} // namespace

void loadTranslations()
{
    Catalogues &loaded = catalogues();
    if (loaded.chosen)
        return;
    loaded.chosen = true;
    auto game = std::make_unique<QTranslator>();
    for (const QString &entry : QLocale::system().uiLanguages()) {
        const QLocale locale(entry);
        // The first language the game speaks wins; English is the code's own.
        if (locale.language() == QLocale::C || locale.language() == QLocale::English)
            return;
        loaded.language = loadGameCatalogue(*game, locale);
        if (!loaded.language.isEmpty())
            break;
    }
    if (loaded.language.isEmpty())
        return;
    loaded.game = std::move(game);
    // Qt's own texts: the name box's context menu, the error box's button. Missing, they stay English.
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(QStringLiteral("qtbase_") + loaded.language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        loaded.qt = std::move(qt);
}

void installTranslations()
{
    const Catalogues &loaded = catalogues();
    if (loaded.qt)
        QCoreApplication::installTranslator(loaded.qt.get());
    if (loaded.game)
        QCoreApplication::installTranslator(loaded.game.get());
    // Arabic, Hebrew and Persian lay out the window from the right. Qt would take that from its
    // own catalogue, which may not be installed; the language says it either way.
    if (!loaded.language.isEmpty())
        QGuiApplication::setLayoutDirection(QLocale(loaded.language).textDirection());
}

QString translated(const char *context, const char *sourceText)
{
    // Straight from the catalogue: while the application object is being made it has none yet.
    const Catalogues &loaded = catalogues();
    const QString text = loaded.game ? loaded.game->translate(context, sourceText) : QString();
    return text.isEmpty() ? QString::fromUtf8(sourceText) : text;
}

} // namespace ui
