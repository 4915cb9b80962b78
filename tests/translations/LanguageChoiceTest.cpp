// The desktop's languages as gettext reads them from the environment, the catalogue chosen from
// them, and a start that loads it and Qt's own: the window, a screen reader's sentence and the
// name box's menu.
#include "ui/FormFixture.h"

#include "support/FreshProcess.h"
#include "toolkit/Accessibility.h"
#include "ui/Translations.h"

#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <map>
#include <memory>

namespace {

struct ChoiceCase {
    const char *name;
    std::map<std::string, std::string> environment; // the locale variables that are set
    const char *catalogue;                            // the one chosen; empty for English
};

void PrintTo(const ChoiceCase &row, std::ostream *out)
{
    *out << row.name;
}

// Against the catalogues built into the program, as a start chooses.
const ChoiceCase kChoiceCases[] = {
    {"LangAlone", {{"LANG", "pl_PL.UTF-8"}}, "pl"},
    {"LcMessagesBeatsLang", {{"LC_MESSAGES", "fi_FI.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "fi"},
    {"LcAllBeatsLcMessagesAndLang", {{"LC_ALL", "lv_LV.UTF-8"}, {"LC_MESSAGES", "fi_FI.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "lv"},
    {"LanguageBeatsLcAll", {{"LANGUAGE", "sk"}, {"LC_ALL", "lv_LV.UTF-8"}}, "sk"},
    {"LanguageListInItsOrder", {{"LANGUAGE", "ro:tr"}, {"LANG", "tr_TR.UTF-8"}}, "ro"},
    {"LanguageTheGameLacksFallsToTheNext", {{"LANGUAGE", "is:eo:sv"}, {"LANG", "is_IS.UTF-8"}}, "sv"},
    // gettext tries LANGUAGE's list alone: the locale's language is not added after it.
    {"LanguageNoneSpokenIsEnglish", {{"LANGUAGE", "is:eo"}, {"LANG", "de_DE.UTF-8"}}, ""},
    {"EmptyLanguageIsUnset", {{"LANGUAGE", ""}, {"LANG", "hr_HR.UTF-8"}}, "hr"},
    {"EnglishFirstIsEnglish", {{"LANGUAGE", "en_GB:de"}, {"LANG", "de_DE.UTF-8"}}, ""},
    {"CLocaleIgnoresLanguage", {{"LANGUAGE", "de"}, {"LANG", "C"}}, ""},
    {"PosixLocaleIgnoresLanguage", {{"LANGUAGE", "de"}, {"LC_ALL", "POSIX"}, {"LANG", "de_DE.UTF-8"}}, ""},
    {"NoLocaleIgnoresLanguage", {{"LANGUAGE", "de"}}, ""},
    {"CUtf8KeepsLanguage", {{"LANGUAGE", "da"}, {"LANG", "C.UTF-8"}}, "da"},
    {"CInLanguageIsEnglish", {{"LANGUAGE", "C:de"}, {"LANG", "de_DE.UTF-8"}}, ""},
    {"CodesetAndModifierDropped", {{"LANG", "ca_ES.UTF-8@valencia"}}, "ca"},
    {"TerritoryFallsToItsLanguage", {{"LANGUAGE", "de_AT:fr"}, {"LANG", "de_AT.UTF-8"}}, "de"},
    {"TerritoryKeptWhereTheCatalogueHasIt", {{"LANG", "pt_BR.UTF-8"}}, "pt_BR"},
    {"BokmalOfNorway", {{"LANG", "nb_NO.UTF-8"}}, "nb"},
    {"NorwegianIsBokmal", {{"LANGUAGE", "no_NO:nn"}, {"LANG", "nb_NO.UTF-8"}}, "nb"},
    {"NynorskIsNotBokmal", {{"LANG", "nn_NO.UTF-8"}}, "nn"},
    // European Portuguese is its own written standard: the game's Brazilian one is not taken for it.
    {"EuropeanPortugueseFallsToTheNext", {{"LANGUAGE", "pt_PT:pt:es"}, {"LANG", "pt_PT.UTF-8"}}, "es"},
    {"EuropeanPortugueseAloneIsEnglish", {{"LANG", "pt_PT.UTF-8"}}, ""},
    {"AnUnknownLanguageIsPassedOver", {{"LANGUAGE", "xx:gd"}, {"LANG", "gd_GB.UTF-8"}}, "gd"},
    {"HebrewByItsOldCode", {{"LANG", "iw_IL.UTF-8"}}, "he"},
    {"HongKongReadsTraditionalChinese", {{"LANG", "zh_HK.UTF-8"}}, "zh_TW"},
    {"SingaporeReadsSimplifiedChinese", {{"LANGUAGE", "zh_SG:zh_TW"}, {"LANG", "zh_SG.UTF-8"}}, "zh_CN"},
};

class DesktopLanguageTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(DesktopLanguageTest, TheFirstLanguageTheGameServesIsChosen)
{
    const ChoiceCase &row = GetParam();
    const auto variable = [&row](const char *name) {
        const auto found = row.environment.find(name);
        return found == row.environment.end() ? QString() : QString::fromStdString(found->second);
    };
    QStringList builtIn;
    for (const QString &file : QDir(QStringLiteral(":/i18n")).entryList({QStringLiteral("mirelo_*.qm")}))
        builtIn.append(file.mid(7, file.size() - 10));
    ASSERT_TRUE(builtIn.contains(QStringLiteral("nb")) && builtIn.contains(QStringLiteral("pt_BR"))) << "no catalogues built in";
    EXPECT_EQ(ui::chooseCatalogue(ui::desktopLanguages(variable), builtIn).toStdString(), row.catalogue)
        << "from " << ui::desktopLanguages(variable).join(QLatin1Char(':')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Environment, DesktopLanguageTest, ::testing::ValuesIn(kChoiceCases),
                         [](const ::testing::TestParamInfo<ChoiceCase> &info) { return std::string(info.param.name); });

struct ScriptCase {
    const char *desktop; // LANGUAGE's list
    const char *catalogue;
};

// Chinese is written in two scripts: a territory takes the catalogue of its own script, never the other.
TEST(ChineseCatalogueTest, EachTerritoryReadsItsOwnScript)
{
    const QStringList both{QStringLiteral("pt_BR"), QStringLiteral("zh_CN"), QStringLiteral("zh_TW")};
    const ScriptCase cases[] = {
        {"zh_TW", "zh_TW"}, {"zh_HK", "zh_TW"}, {"zh_MO", "zh_TW"}, {"zh_CN", "zh_CN"}, {"zh_SG", "zh_CN"},
        {"zh", "zh_CN"},    {"zh-Hant", "zh_TW"},
    };
    for (const ScriptCase &row : cases)
        EXPECT_EQ(ui::chooseCatalogue(QString::fromLatin1(row.desktop).split(QLatin1Char(':')), both).toStdString(),
                  row.catalogue)
            << row.desktop;
    // With Simplified alone, Hong Kong's reader goes on down the list rather than read the other script.
    const QStringList simplified{QStringLiteral("zh_CN"), QStringLiteral("pt_BR")};
    EXPECT_EQ(ui::chooseCatalogue({QStringLiteral("zh_HK"), QStringLiteral("pt_BR")}, simplified).toStdString(), "pt_BR");
    EXPECT_EQ(ui::chooseCatalogue({QStringLiteral("zh_HK")}, simplified).toStdString(), "");
}

struct LanguageCase {
    const char *name;
    const char *language; // LANGUAGE, or null for none
    const char *lcAll;    // LC_ALL, or null for none
    const char *lang;     // LANG
    const char *newGame;
    const char *miss;     // the sentence after a wrong click, a pattern
    const char *undo;     // the first entry of the name box's context menu and its key, from Qt's catalogue
};

void PrintTo(const LanguageCase &row, std::ostream *out)
{
    *out << row.name;
}

const LanguageCase kCases[] = {
    {"German", "de", nullptr, "de_DE.UTF-8", "Neustart", "Daneben: noch \\d+ Punkte\\.", "&Rückgängig\tStrg+Z"},
    // Without LANGUAGE, LANG alone; a miss leaves a multiple of 50 points, Polish's third form.
    {"PolishFromLangAlone", nullptr, nullptr, "pl_PL.UTF-8", "Nowa gra", "Pudło: zostało \\d+ punktów\\.", "&Cofnij\tCtrl+Z"},
    {"BrazilianPortugueseBeforeGerman", "pt_BR:de", nullptr, "de_DE.UTF-8", "Novo jogo", "Errou: restam \\d+ pontos\\.", "&Desfazer\tCtrl+Z"},
    {"FirstLanguageTheGameSpeaks", "is:fr", nullptr, "is_IS.UTF-8", "Nouvelle", "Raté\u00a0: il reste \\d+ points\\.", "&Annuler\tCtrl+Z"},
    {"EnglishBeforeGerman", "en:de", nullptr, "de_DE.UTF-8", "New game", "Miss: \\d+ points left\\.", "&Undo\tCtrl+Z"},
    // LC_ALL over LANG, read by the start itself; a multiple of 50 is Latvian's second form.
    {"LatvianFromLcAll", nullptr, "lv_LV.UTF-8", "de_DE.UTF-8", "Jauna", "Garām: atlikuši \\d+ punkti\\.", "&Atsaukt\tCtrl+Z"},
};

// The environment of the fresh process for one case: the parent's with the case's locale.
QProcessEnvironment localeEnvironment(const LanguageCase &row)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"LANGUAGE", "LANG", "LC_ALL", "LC_MESSAGES"})
        environment.remove(QString::fromLatin1(name));
    if (row.lcAll)
        environment.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(row.lcAll));
    if (row.language)
        environment.insert(QStringLiteral("LANGUAGE"), QString::fromLatin1(row.language));
    environment.insert(QStringLiteral("LANG"), QString::fromLatin1(row.lang));
    return environment;
}

class LanguageChoiceTest : public FormFixture, public ::testing::WithParamInterface<LanguageCase> {
protected:
    void SetUp() override
    {
        // As main does: the catalogues before the window. Only the fresh process has the case's locale.
        if (testsupport::inFreshProcess()) {
            ui::loadTranslations();
            ui::installTranslations();
        }
        FormFixture::SetUp();
    }
};

TEST_P(LanguageChoiceTest, TheWindowItsSentencesAndQtsOwnTextsSpeakTheChosenLanguage)
{
    const LanguageCase &row = GetParam();
    MIRELO_RUN_IN_FRESH_PROCESS_WITH(testsupport::Mounts::Host, localeEnvironment(row));

    show();
    EXPECT_EQ(form->btnNewGame->Caption().toStdString(), row.newGame);

    // The name box is the first of Qt's texts here: its context menu brings Qt's catalogue.
    auto *nameBox = qobject_cast<QLineEdit *>(form->eHisco->widget());
    ASSERT_TRUE(nameBox);
    const std::unique_ptr<QMenu> menu(nameBox->createStandardContextMenu());
    ASSERT_FALSE(menu->actions().isEmpty());
    EXPECT_EQ(menu->actions().first()->text().toStdString(), row.undo);

    std::vector<QString> heard;
    setAnnouncementHandler([&heard](TWinControl *, const QString &message) { heard.push_back(message); });
    bool missed = false;
    for (int r = 1; r <= game::kBoardSize && !missed; ++r)
        for (int c = 1; c <= game::kBoardSize && !missed; ++c)
            if (form->State.cell(r, c) != form->State.TwinKind) {
                clickTile(r, c);
                missed = true;
            }
    setAnnouncementHandler({});
    ASSERT_EQ(heard.size(), 1u);
    const QRegularExpression miss(QStringLiteral("^%1$").arg(QString::fromUtf8(row.miss)));
    EXPECT_TRUE(miss.match(heard.front()).hasMatch()) << heard.front().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Start, LanguageChoiceTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LanguageCase> &info) { return std::string(info.param.name); });

// Arabic, Hebrew and Persian lay the window out from the right, from their catalogue alone (Qt's
// own may not be installed); the other languages leave it as it is.
struct DirectionCase {
    LanguageCase language;
    TBiDiMode mode;
};

void PrintTo(const DirectionCase &row, std::ostream *out)
{
    *out << row.language.name;
}

const DirectionCase kDirections[] = {
    {{"Arabic", "ar", nullptr, "ar_EG.UTF-8", nullptr, nullptr, nullptr}, bdRightToLeft},
    {{"Hebrew", "he", nullptr, "he_IL.UTF-8", nullptr, nullptr, nullptr}, bdRightToLeft},
    {{"Persian", nullptr, nullptr, "fa_IR.UTF-8", nullptr, nullptr, nullptr}, bdRightToLeft},
    {{"German", "de", nullptr, "de_DE.UTF-8", nullptr, nullptr, nullptr}, bdLeftToRight},
    {{"EnglishBeforeHebrew", "en:he", nullptr, "he_IL.UTF-8", nullptr, nullptr, nullptr}, bdLeftToRight},
};

class LanguageDirectionTest : public FormFixture, public ::testing::WithParamInterface<DirectionCase> {
protected:
    void SetUp() override
    {
        if (testsupport::inFreshProcess()) {
            ui::loadTranslations();
            ui::installTranslations();
        }
        FormFixture::SetUp();
    }
};

TEST_P(LanguageDirectionTest, TheLanguagesDirectionLaysOutTheWindow)
{
    const DirectionCase &row = GetParam();
    MIRELO_RUN_IN_FRESH_PROCESS_WITH(testsupport::Mounts::Host, localeEnvironment(row.language));

    show();
    const bool rightToLeft = row.mode == bdRightToLeft;
    EXPECT_EQ(QGuiApplication::layoutDirection(), rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    EXPECT_EQ(form->BiDiMode(), row.mode);
    EXPECT_EQ(tile(1, 1)->ShownRect().left(), rightToLeft ? 643 : 0);
    EXPECT_EQ(form->GroupBox1->widget()->geometry().left(), rightToLeft ? 10 : 648);
    // A screen reader hears the sentence in its own order, the number where the catalogue puts it.
    std::vector<QString> heard;
    setAnnouncementHandler([&heard](TWinControl *, const QString &message) { heard.push_back(message); });
    const auto [row1, column1] = missCell();
    tile(row1, column1)->Click();
    setAnnouncementHandler({});
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard.front(), TForm1::tr("Miss: %n points left.", nullptr, form->State.Points));
    EXPECT_TRUE(heard.front().contains(QString::number(form->State.Points))) << heard.front().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Start, LanguageDirectionTest, ::testing::ValuesIn(kDirections),
                         [](const ::testing::TestParamInfo<DirectionCase> &info) { return std::string(info.param.language.name); });

} // namespace
