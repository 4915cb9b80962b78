// A start picks the first of the desktop's languages that the game speaks, and loads its
// catalogue and Qt's own: the window, a screen reader's sentence and the name box's menu.
#include "ui/FormFixture.h"

#include "support/FreshProcess.h"
#include "toolkit/Accessibility.h"
#include "ui/Translations.h"

#include <QLineEdit>
#include <QMenu>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <memory>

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

// The environment of the fresh process for one case: the parent's with the case's locale.
QProcessEnvironment localeEnvironment(const LanguageCase &row)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"LANGUAGE", "LANG", "LC_ALL", "LC_MESSAGES"})
        environment.remove(QString::fromLatin1(name));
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

} // namespace
