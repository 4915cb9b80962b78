// The name box shows, as the player types, what the hall of fame keeps, and says why it refuses the rest.
#include "FormFixture.h"

#include "toolkit/Accessibility.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <ostream>

namespace {

using Input = std::function<void(QWidget *box)>;

// One key a character, each with its text, as a keyboard layout that has the letter sends it.
Input keys(const char *text)
{
    return [text](QWidget *box) {
        for (char32_t c : QString::fromUtf8(text).toUcs4())
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString::fromUcs4(&c, 1), Qt::NoModifier);
    };
}

// What an input method hands over once the player has composed it.
Input composed(const char *commit)
{
    return [commit](QWidget *box) {
        QInputMethodEvent event(QString(), {});
        event.setCommitString(QString::fromUtf8(commit));
        QCoreApplication::sendEvent(box, &event);
    };
}

// What an input method shows while the player composes: not the box's text yet.
Input preedit(const char *text)
{
    return [text](QWidget *box) {
        const QString shown = QString::fromUtf8(text);
        QInputMethodEvent event(shown, {QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, int(shown.size()), 1)});
        QCoreApplication::sendEvent(box, &event);
    };
}

Input pasted(const char *text)
{
    return [text](QWidget *box) {
        QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    };
}

struct NameBoxCase {
    const char *label;
    std::vector<Input> inputs;
    const char *shown;   // the box's text, and the name the hall of fame then shows
    std::vector<const char *> refusals; // the characters each message names, one message a refusing edit
};

void PrintTo(const NameBoxCase &c, std::ostream *out)
{
    *out << c.label;
}

class NameBoxTest : public FormFixture, public testing::WithParamInterface<NameBoxCase> {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        setAnnouncementHandler([this](TWinControl *, const QString &message) { said.push_back(message); });
        show();
        activate();
        reachLastTurnWithTotal(5000);
        clickTwin();
        ASSERT_TRUE(form->eHisco->Focused());
        said.clear();
    }
    void TearDown() override
    {
        setAnnouncementHandler({});
        FormFixture::TearDown();
    }

    std::vector<QString> said;
};

TEST_P(NameBoxTest, ShowsWhatTheHallOfFameKeepsAndSaysWhatItRefused)
{
    const NameBoxCase &c = GetParam();
    for (const Input &input : c.inputs)
        input(form->eHisco->widget());
    const QString shown = QString::fromUtf8(c.shown);
    EXPECT_EQ(form->eHisco->Text(), shown);

    std::vector<QString> messages;
    for (const char *refused : c.refusals)
        messages.push_back(TForm1::unstorableCharacterMessage(QString::fromUtf8(refused)));
    EXPECT_EQ(said, messages) << "the screen reader hears each refusal once";
    EXPECT_EQ(form->lblRefusal->Visible(), !messages.empty());
    if (!messages.empty()) {
        EXPECT_EQ(form->lblRefusal->Caption(), messages.back()) << "the window shows the last refusal";
    }

    QTest::mouseClick(form->btnHisco->widget(), Qt::LeftButton);
    ASSERT_TRUE(errors.empty()) << errors.front().toStdString();
    EXPECT_EQ(form->name1->Caption(), shown);
    EXPECT_FALSE(form->lblRefusal->Visible()) << "the refusal went with its entry";
}

INSTANTIATE_TEST_SUITE_P(
    AsThePlayerEntersIt, NameBoxTest,
    testing::Values(
        NameBoxCase{"LettersOfThePage", {keys("Zoë Őrs-Łukasz ß€")}, "Zoë Őrs-Łukasz ß€", {}},
        NameBoxCase{"LetterThePageLacksLosesItsAccent", {keys("Muñoz")}, "Munoz", {}},
        // Each key is read in the word typed before it: "е" after a consonant is "e", not "ye".
        NameBoxCase{"CyrillicKeyByKey", {keys("Иван Елена")}, "Ivan Yelena", {}},
        NameBoxCase{"CyrillicCapitalReadAsAWordStillBeingTyped", {keys("Щукин")}, "Shchukin", {}},
        NameBoxCase{"GreekKeyByKey", {keys("Νίκος")}, "Níkos", {}},
        // The input method's commit is rewritten; its preedit is the input method's until then.
        NameBoxCase{"ChineseFromTheInputMethod", {keys("Li "), preedit("wang"), preedit("王"), composed("王")}, "Li Wáng", {}},
        NameBoxCase{"EmojiFromTheInputMethod", {keys("Ada"), composed("😀")}, "Ada", {"😀"}},
        NameBoxCase{"EachRefusingEditIsSaidOnce", {keys("Bo"), composed("😀"), keys("b"), composed("🎉")}, "Bob", {"😀", "🎉"}},
        // The mark comes after its letter: the two compose to a letter of the page, and the cursor
        // stays after it.
        NameBoxCase{"CombiningMarkTypedAfterItsLetter", {keys("Ko"), composed("\u030B"), keys("rösi")}, "Kőrösi", {}},
        NameBoxCase{"LetterAndMarkInOneCommit", {composed("Ko\u030Brösi")}, "Kőrösi", {}},
        // The page lacks the letter they compose: the letter loses the mark again.
        NameBoxCase{"MarkWhoseComposedLetterThePageLacks", {keys("Nun"), composed("\u0303"), keys("ez")}, "Nunez", {}},
        NameBoxCase{"TwentyCharactersAreKept", {keys("abcdefghijklmnopqrstuvwxy")}, "abcdefghijklmnopqrst", {}},
        // Twenty stored characters, twenty-one typed: the limit counts the composed letter once.
        NameBoxCase{"MarkOnTheTwentiethLetter", {keys("abcdefghijklmnopqrso"), composed("\u030B")}, "abcdefghijklmnopqrső", {}},
        // The limit counts what is stored: "Щ" would be four letters past it, so it is not kept in part.
        NameBoxCase{"LetterWhoseReadingPassesTheLimitIsLeftOut", {keys("abcdefghijklmnopqЩa")}, "abcdefghijklmnopqa", {}},
        // Fifteen letters and " Wáng" make twenty: " Xiao" of the same commit no longer fits.
        NameBoxCase{"CommitPastTheLimitKeepsTheCharactersThatFit", {keys("abcdefghijklmno"), composed("王小")}, "abcdefghijklmno Wáng", {}},
        NameBoxCase{"PasteIsWrittenInLatinLetters", {keys("Jo"), pasted("Muñoz 😀Иван")}, "JoMunoz Ivan", {"😀"}},
        NameBoxCase{"PastePastTheLimitKeepsTheFirstCharacters", {keys("Ida "), pasted("Bartholomew Smithson")}, "Ida Bartholomew Smit", {}},
        NameBoxCase{"CyrillicPastePastTheLimit", {pasted("Иван Иванович Петров")}, "Ivan Ivanovich Petro", {}}),
    [](const testing::TestParamInfo<NameBoxCase> &info) { return info.param.label; });

} // namespace
