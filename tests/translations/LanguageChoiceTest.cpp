// A start picks the first of the desktop's languages that the game speaks, and loads its
// catalogue and Qt's own: the window, a screen reader's sentence and the name box's menu.
#include "ui/FormFixture.h"

#include "support/FreshProcess.h"
#include "toolkit/Accessibility.h"
#include "ui/Translations.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <memory>
#include <optional>

namespace {

struct LanguageCase {
    const char *name;
    const char *language; // LANGUAGE, or null for none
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
    {"German", "de", "de_DE.UTF-8", "Neues Spiel", "Daneben: noch \\d+ Punkte\\.", "&Rückgängig\tStrg+Z"},
    // Without LANGUAGE, LANG alone; a miss leaves a multiple of 50 points, Polish's third form.
    {"PolishFromLangAlone", nullptr, "pl_PL.UTF-8", "Nowa gra", "Pudło: zostało \\d+ punktów\\.", "&Cofnij\tCtrl+Z"},
    {"BrazilianPortugueseBeforeGerman", "pt_BR:de", "de_DE.UTF-8", "Novo jogo", "Errou: restam \\d+ pontos\\.", "&Desfazer\tCtrl+Z"},
    {"FirstLanguageTheGameSpeaks", "sv:fr", "sv_SE.UTF-8", "Nouvelle", "Raté\u00a0: il reste \\d+ points\\.", "&Annuler\tCtrl+Z"},
    {"EnglishBeforeGerman", "en:de", "de_DE.UTF-8", "New game", "Miss: \\d+ points left\\.", "&Undo\tCtrl+Z"},
};

// The locale variables for one case, as the parent hands them to the fresh process; put back after.
class LocaleEnvironment {
public:
    explicit LocaleEnvironment(const LanguageCase &row)
    {
        for (const char *name : {"LANGUAGE", "LANG", "LC_ALL", "LC_MESSAGES"})
            m_saved.push_back({name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt});
        qunsetenv("LC_ALL");
        qunsetenv("LC_MESSAGES");
        if (row.language)
            qputenv("LANGUAGE", row.language);
        else
            qunsetenv("LANGUAGE");
        qputenv("LANG", row.lang);
    }
    ~LocaleEnvironment()
    {
        for (const auto &[name, value] : m_saved)
            value ? qputenv(name, *value) : qunsetenv(name);
    }
    LocaleEnvironment(const LocaleEnvironment &) = delete;
    LocaleEnvironment &operator=(const LocaleEnvironment &) = delete;

private:
    std::vector<std::pair<const char *, std::optional<QByteArray>>> m_saved;
};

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
    const LocaleEnvironment locale(row);
    MIRELO_RUN_IN_FRESH_PROCESS(testsupport::Mounts::Host);

    show();
    EXPECT_EQ(form->btnNewGame->Caption().toStdString(), row.newGame);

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

    auto *nameBox = qobject_cast<QLineEdit *>(form->eHisco->widget());
    ASSERT_TRUE(nameBox);
    const std::unique_ptr<QMenu> menu(nameBox->createStandardContextMenu());
    ASSERT_FALSE(menu->actions().isEmpty());
    EXPECT_EQ(menu->actions().first()->text().toStdString(), row.undo);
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
    {{"Arabic", "ar", "ar_EG.UTF-8", nullptr, nullptr, nullptr}, bdRightToLeft},
    {{"Hebrew", "he", "he_IL.UTF-8", nullptr, nullptr, nullptr}, bdRightToLeft},
    {{"Persian", nullptr, "fa_IR.UTF-8", nullptr, nullptr, nullptr}, bdRightToLeft},
    {{"German", "de", "de_DE.UTF-8", nullptr, nullptr, nullptr}, bdLeftToRight},
    {{"EnglishBeforeHebrew", "en:he", "he_IL.UTF-8", nullptr, nullptr, nullptr}, bdLeftToRight},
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
    const LocaleEnvironment locale(row.language);
    MIRELO_RUN_IN_FRESH_PROCESS(testsupport::Mounts::Host);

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
