// The catalogues live in the program's resources (:/i18n), Qt's own in its translations folder.
#include "ui/Translations.h"

#include "toolkit/TApplication.h"
#include "toolkit/TFont.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QResource>
#include <QTranslator>
#include <algorithm>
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

// A locale as gettext names one, "de_AT.UTF-8@euro", as language and territory alone: "de_AT".
QString localeName(const QString &entry)
{
    QString name = entry.section(QLatin1Char('@'), 0, 0).section(QLatin1Char('.'), 0, 0);
    name.replace(QLatin1Char('-'), QLatin1Char('_'));
    return name;
}

bool isCLocale(const QString &name)
{
    return name.isEmpty() || name == QLatin1String("C") || name == QLatin1String("POSIX");
}

// Whether Qt knows the language written in more than one script, as Chinese is.
bool hasSeveralScripts(QLocale::Language language)
{
    const QList<QLocale> locales = QLocale::matchingLocales(language, QLocale::AnyScript, QLocale::AnyTerritory);
    return std::any_of(locales.cbegin(), locales.cend(),
                       [&](const QLocale &locale) { return locale.script() != locales.front().script(); });
}

// A folder of the resources, whose children are read from the resource tree alone.
class ResourceFolder : public QResource {
public:
    using QResource::QResource;
    using QResource::children;
};

// The game's catalogues built into the program.
QStringList builtInCatalogues()
{
    QStringList names;
    // The tree's names alone: a listing of the folder asks each entry what it is, which reads the
    // catalogue's first bytes and maps its pages (Qt 6.8 does so whatever the filter). Matched by
    // hand: a name filter is a regular expression, and PCRE2 would map 0.45 MB for it.
    for (const QString &file : ResourceFolder(QStringLiteral(":/i18n")).children()) {
        if (file.startsWith(QLatin1String("mirelo_")) && file.endsWith(QLatin1String(".qm")))
            names.append(file.mid(7, file.size() - 10));
    }
    return names;
}

} // namespace

QStringList desktopLanguages(const EnvironmentReader &variable)
{
    QString messages;
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        messages = variable(name);
        if (!messages.isEmpty())
            break;
    }
    // gettext ignores LANGUAGE in the C locale, whose texts are the code's own; C.UTF-8 is not it.
    if (isCLocale(messages))
        return {QStringLiteral("C")};
    const QStringList languages = variable("LANGUAGE").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return languages.isEmpty() ? QStringList{messages} : languages;
}

QString chooseCatalogue(const QStringList &desktop, const QStringList &catalogues)
{
    for (const QString &entry : desktop) {
        const QString name = localeName(entry);
        if (isCLocale(name))
            return {};
        const QLocale locale(name);
        // A language Qt does not know is passed over, as gettext passes over one it has no catalogue of.
        if (locale.language() == QLocale::C)
            continue;
        if (locale.language() == QLocale::English)
            return {};
        const QString language = QLocale::languageToCode(locale.language());
        for (const QString &candidate : {name, language})
            if (catalogues.contains(candidate))
                return candidate;
        // Simplified and Traditional Chinese are two ways of writing; a territory's variant reads its own.
        if (!hasSeveralScripts(locale.language()))
            continue;
        for (const QString &catalogue : catalogues) {
            const QLocale other(catalogue);
            if (other.language() == locale.language() && other.script() == locale.script())
                return catalogue;
        }
    }
    return {};
}

void loadTranslations()
{
    Catalogues &loaded = catalogues();
    if (loaded.chosen)
        return;
    loaded.chosen = true;
    const QString language = chooseCatalogue(desktopLanguages([](const char *name) { return qEnvironmentVariable(name); }),
                                             builtInCatalogues());
    if (language.isEmpty())
        return;
    auto game = std::make_unique<QTranslator>();
    if (!game->load(QStringLiteral(":/i18n/mirelo_") + language + QStringLiteral(".qm")))
        return;
    loaded.language = language;
    loaded.game = std::move(game);
}

namespace {

// Qt's own texts: the name box's context menu, the error box's button, the names of keys. Missing,
// they stay English. The game's catalogue stays the first asked.
void installQtTranslations()
{
    Catalogues &loaded = catalogues();
    auto qt = std::make_unique<QTranslator>();
    if (!qt->load(QStringLiteral("qtbase_") + loaded.language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    loaded.qt = std::move(qt);
    if (loaded.game)
        QCoreApplication::removeTranslator(loaded.game.get());
    QCoreApplication::installTranslator(loaded.qt.get());
    if (loaded.game)
        QCoreApplication::installTranslator(loaded.game.get());
}

} // namespace

void installTranslations()
{
    const Catalogues &loaded = catalogues();
    // Letters the layout's faces lack are drawn in this language's forms (Chinese or Japanese).
    setTextLanguage(loaded.language);
    if (loaded.game)
        QCoreApplication::installTranslator(loaded.game.get());
    // Qt's catalogue when the first of its texts is made: none is on the first frame, and its file
    // is 130-210 kB of pages.
    if (!loaded.language.isEmpty())
        TApplication::setQtTextsLoader(installQtTranslations);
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
