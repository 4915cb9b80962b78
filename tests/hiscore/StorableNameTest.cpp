// Names typed in any script are kept in Latin letters of the page; only what has no reading is refused.
#include "hiscore/StorableName.h"
#include "hiscore/THiscore.h"

#include <gtest/gtest.h>

#include <QStringDecoder>
#include <ostream>
#include <vector>

namespace {

using namespace hiscore;

struct NameCase {
    const char *label;
    const char *typed;
    const char *stored;
    std::vector<const char *> refused;
};

void PrintTo(const NameCase &c, std::ostream *out)
{
    *out << c.label;
}

class StorableNameTest : public testing::TestWithParam<NameCase> {};

// The readings below are the romanisations' own (BGN/PCGN for Cyrillic and Greek, pinyin for Han),
// written out by hand, with the accents the page lacks taken off.
TEST_P(StorableNameTest, KeepsTheNameInLatinLettersOfThePage)
{
    const NameCase &c = GetParam();
    const StorableName storable = storableName(QString::fromUtf8(c.typed));
    EXPECT_EQ(storable.text.toStdString(), c.stored);
    QStringList refused;
    for (const char *character : c.refused)
        refused.append(QString::fromUtf8(character));
    EXPECT_EQ(storable.refused, refused);

    // What the record then holds reads back as the storable text, never with a '?' for a letter.
    THiscore record{};
    setName(record, QString::fromUtf8(c.typed));
    EXPECT_EQ(nameText(record), storable.text.left(kNameMax));
}

INSTANTIATE_TEST_SUITE_P(
    AsTyped, StorableNameTest,
    testing::Values(
        NameCase{"PageLettersStayAsTheyAre", "Łukasz Żółć, Kőrösi, Dvořák, Weiß", "Łukasz Żółć, Kőrösi, Dvořák, Weiß", {}},
        NameCase{"Russian", "Иван", "Ivan", {}},
        NameCase{"RussianDigraphs", "Щукин Юлия Жанна", "Shchukin Yuliya Zhanna", {}},
        // The soft sign is BGN's prime, which ASCII writes as an apostrophe.
        NameCase{"RussianSoftSign", "Игорь", "Igor'", {}},
        // A capital with nothing after it is read as a word still being typed.
        NameCase{"CapitalTypedLast", "Щ", "Shch", {}},
        NameCase{"GreekCapitalTypedLast", "Γ", "G", {}},
        // The letter typed after "Yel" is read inside the word, not as the "ye" that starts one.
        NameCase{"LetterReadInsideTheWordBeforeIt", "Yelе", "Yele", {}},
        NameCase{"UkrainianLetters", "Ігор Їжак Євген", "Ihor Yizhak Yevhen", {}},
        NameCase{"UkrainianCity", "Київ", "Kyyiv", {}},
        NameCase{"Serbian", "Љиљана Ђорђевић", "Ljiljana Đorđević", {}},
        NameCase{"GreekKeepsItsStressAccent", "Νίκος", "Níkos", {}},
        NameCase{"GreekModernReading", "Γιώργος Ελένη", "Yiórgos Eléni", {}},
        // BGN's "dh" for delta, and "ου" as one sound when both come together.
        NameCase{"GreekPairReadAsOne", "Παπαδόπουλος", "Papadhópoulos", {}},
        // Pinyin wáng xiǎo míng: the page has "á" and "í" but no "ǎ".
        NameCase{"ChineseAsPinyin", "王小明", "Wáng Xiao Míng", {}},
        NameCase{"ChineseAfterASpace", "Li 王", "Li Wáng", {}},
        NameCase{"KoreanHangul", "김민준", "Gimminjun", {}},
        NameCase{"JapaneseKana", "さくら", "Sakura", {}},
        // Arabic and Hebrew are written without their vowels: the consonants are what is read.
        NameCase{"Arabic", "محمد", "Mhmd", {}},
        NameCase{"Hebrew", "דוד", "Dwd", {}},
        NameCase{"LatinLetterThePageLacksLosesItsAccent", "Muñoz Ångström", "Munoz Angström", {}},
        NameCase{"LatinLetterWithoutAccentInAscii", "Ærøskøbing", "AEroskobing", {}},
        NameCase{"CompatibilityForms", "ＡＢＣ ﬁne", "ABC fine", {}},
        NameCase{"EmojiRefused", "Ada😀", "Ada", {"😀"}},
        NameCase{"EmojiWithSkinToneAndJoinedFamilyRefusedWhole", "👍🏽Bo👨‍👩‍👧", "Bo", {"👍🏽", "👨‍👩‍👧"}},
        NameCase{"MixOfScripts", "Иван Müller 王😀", "Ivan Müller Wáng", {"😀"}},
        NameCase{"LongerThanTheRecordIsNotCutHere", "Щщщщщщ", "Shchshchshchshchshchshch", {}}),
    [](const testing::TestParamInfo<NameCase> &info) { return info.param.label; });

// Whatever comes in, every character that comes out has a byte in the page.
TEST(StorableName, EveryStoredCharacterHasAByteInThePage)
{
    QString every;
    for (char32_t c = 0x20; c < 0x3400; ++c)
        if (QChar::isPrint(c))
            every += QString::fromUcs4(&c, 1);
    for (char32_t c : {U'😀', U'一', U'龍', U'가', U'ア'})
        every += QString::fromUcs4(&c, 1);
    const StorableName storable = storableName(every);
    for (char32_t c : storable.text.toUcs4())
        EXPECT_TRUE(codePageHolds(c)) << "U+" << std::hex << quint32(c);
    EXPECT_FALSE(storable.text.isEmpty());
}

} // namespace
