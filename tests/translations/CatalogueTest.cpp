// Each shipped catalogue holds every text of the code, finished, with the code's placeholders and
// its language's plural forms, and is built into the program.
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

struct Message {
    QString source;
    bool numerus = false;
    QString type;            // "unfinished", "vanished", "obsolete" or empty for a finished one
    QStringList translations; // one, or one per plural form
};
// Keyed by context and source text.
struct Catalogue {
    QString language; // the TS element's, whose plural rule lrelease applies
    std::map<std::pair<QString, QString>, Message> messages;
};

Catalogue readCatalogue(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    Catalogue catalogue;
    auto &messages = catalogue.messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        const auto name = xml.name();
        if (xml.isEndElement() && name == QLatin1String("message"))
            messages[{context, message.source}] = message;
        if (!xml.isStartElement())
            continue;
        if (name == QLatin1String("TS")) {
            catalogue.language = xml.attributes().value(QLatin1String("language")).toString();
        } else if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            message = Message{};
            message.numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
        } else if (name == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            if (!message.numerus)
                message.translations = {xml.readElementText()};
        } else if (name == QLatin1String("numerusform")) {
            message.translations.append(xml.readElementText());
        }
    }
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return catalogue;
}

std::set<QString> placeholders(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("%(\\d+|n)"));
    std::set<QString> found;
    for (const QRegularExpressionMatch &match : pattern.globalMatch(text))
        found.insert(match.captured());
    return found;
}

std::string describe(const std::pair<QString, QString> &key)
{
    return (key.first + QStringLiteral(" \"") + key.second.left(60) + QStringLiteral("\"")).toStdString();
}

QStringList shippedLanguageList()
{
    return QStringLiteral(MIRELO_LANGUAGES).split(QLatin1Char('|'));
}

std::vector<std::string> shippedLanguages()
{
    std::vector<std::string> languages;
    for (const QString &language : shippedLanguageList())
        languages.push_back(language.toStdString());
    return languages;
}

// A catalogue left out of the list would be neither built nor held to the code.
TEST(CatalogueFolderTest, EveryCatalogueIsAShippedLanguage)
{
    const QStringList files = QDir(QStringLiteral(MIRELO_SOURCE_DIR "/translations"))
                                  .entryList({QStringLiteral("mirelo_*.ts")}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString &file : files)
        EXPECT_TRUE(shippedLanguageList().contains(file.mid(7, file.size() - 10)))
            << file.toStdString() << " is not in MIRELO_LANGUAGES";
}

class CatalogueTest : public ::testing::TestWithParam<std::string> {};

// lupdate writes a fresh catalogue of the code in the shipped one's language, with as many plural
// forms as the language has; the shipped catalogue must match it text for text.
TEST_P(CatalogueTest, HoldsEveryTextOfTheCodeFinishedWithItsPlaceholders)
{
    const QString language = QString::fromStdString(GetParam());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString freshPath = dir.filePath(QStringLiteral("mirelo_%1.ts").arg(language));
    QStringList arguments{QStringLiteral("-silent"), QStringLiteral("-no-obsolete"), QStringLiteral("-locations"),
                          QStringLiteral("none"), QStringLiteral("-I"), QStringLiteral(MIRELO_SOURCE_DIR)};
    arguments += QStringLiteral(MIRELO_TRANSLATED_FOLDERS).split(QLatin1Char('|'));
    arguments += {QStringLiteral("-ts"), freshPath};
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral(MIRELO_LUPDATE), arguments);
    ASSERT_TRUE(lupdate.waitForFinished(120000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAll().toStdString();

    const Catalogue fresh = readCatalogue(freshPath);
    const Catalogue shippedFile = readCatalogue(QStringLiteral(MIRELO_SOURCE_DIR "/translations/mirelo_%1.ts").arg(language));
    const auto &code = fresh.messages;
    const auto &shipped = shippedFile.messages;
    // lrelease counts the forms by the file's language ("ar" or "ar_EG" alike): another one would pick the wrong form.
    const auto languageOf = [](const QString &name) { return QLocale::languageToCode(QLocale(name).language()).toStdString(); };
    EXPECT_EQ(languageOf(shippedFile.language), languageOf(fresh.language))
        << "the TS element's language, " << shippedFile.language.toStdString();
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/i18n/mirelo_%1.qm").arg(language))) << "not built into the program";
    // lupdate found the window's texts in their class's context, so an empty run cannot pass.
    ASSERT_TRUE(code.count({QStringLiteral("TForm1"), QStringLiteral("New game")})) << "lupdate found no TForm1::tr";
    ASSERT_TRUE(code.count({QStringLiteral("FileErrors"), QStringLiteral("Read beyond end of file")}));

    for (const auto &[key, freshMessage] : code) {
        const auto found = shipped.find(key);
        if (found == shipped.end()) {
            ADD_FAILURE() << language.toStdString() << ": missing " << describe(key);
            continue;
        }
        const Message &message = found->second;
        EXPECT_TRUE(message.type.isEmpty()) << language.toStdString() << ": " << message.type.toStdString() << " "
                                            << describe(key);
        EXPECT_EQ(message.numerus, freshMessage.numerus) << language.toStdString() << ": " << describe(key);
        // The fresh entry has one empty form for each plural form of the language.
        EXPECT_EQ(message.translations.size(), freshMessage.translations.size())
            << language.toStdString() << ": forms of " << describe(key);
        for (const QString &translation : message.translations) {
            EXPECT_FALSE(translation.isEmpty()) << language.toStdString() << ": empty " << describe(key);
            EXPECT_EQ(placeholders(translation), placeholders(key.second))
                << language.toStdString() << ": " << describe(key) << " becomes \"" << translation.toStdString() << "\"";
        }
    }
    for (const auto &entry : shipped)
        EXPECT_TRUE(code.count(entry.first)) << language.toStdString() << ": no longer in the code " << describe(entry.first);
}

INSTANTIATE_TEST_SUITE_P(Shipped, CatalogueTest, ::testing::ValuesIn(shippedLanguages()),
                         [](const ::testing::TestParamInfo<std::string> &info) { return info.param; });

} // namespace
