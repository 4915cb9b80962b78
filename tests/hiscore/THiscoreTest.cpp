// The 32-byte record: its fields at their offsets, names in Windows-1250, and what setName keeps.
#include "HiscoreTestSupport.h"
#include "hiscore/THiscore.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QStringDecoder>
#include <cstring>

using namespace hiscore;
using namespace hiscore::test;

namespace {

// Checks the record both as raw bytes and through its accessors. recordOf and bytesOf copy between
// a QByteArray and a THiscore, so a test can feed chosen bytes to a getter or see what a setter
// left behind. Two parameterised suites take name reading and writing case by case. The remaining
// tests sweep all 256 byte values through nameText, and every code point through codePageHolds,
// with Qt's converter as the yardstick.
THiscore recordOf(const QByteArray &bytes)
{
    THiscore record;
    // Copies exactly kRecordSize bytes, so the caller must pass a whole record.
    std::memcpy(&record, bytes.constData(), kRecordSize);
    return record;
}

QByteArray bytesOf(const THiscore &record)
{
    return QByteArray(reinterpret_cast<const char *>(&record), kRecordSize);
}

TEST(THiscoreRecord, DefaultRecordIsMireloWith1000AndTheGivenDate)
{
    // 1000 is 0x03e8, stored low byte first as e8 03. The half day in 39395.5 shows as 70 where
    // 39395.0 has 60.
    EXPECT_EQ(bytesOf(defaultRecord(39395.5)).toHex(' '),
              recordBytes(6, "Mirelo", "e8 03", "00 00 00 00 70 3c e3 40").toHex(' '));
}

TEST(THiscoreRecord, FieldsAreReadLittleEndianFromTheirOffsets)
{
    // ff ff is the largest score two bytes can hold, and would come out as -1 if read as signed.
    const THiscore record = recordOf(recordBytes(2, "Ab", "ff ff", "00 00 00 00 60 3c e3 40", '\x7f'));
    EXPECT_EQ(score(record), 65535);
    EXPECT_EQ(scoreText(record), "65535");
    EXPECT_EQ(date(record), 39395.0);
    EXPECT_EQ(nameText(record), "Ab");
    EXPECT_EQ(record.Filler, 0x7f);
}

TEST(THiscoreRecord, SettersWriteOnlyTheirOwnBytes)
{
    // Starting from aa everywhere exposes a stray write anywhere in the record. Only bytes 22 to
    // 31 may differ afterwards: two of score, then eight of date.
    THiscore record = recordOf(QByteArray(kRecordSize, '\xaa'));
    setScore(record, 0x1234);
    setDate(record, 45000.25);
    QByteArray expected(kRecordSize, '\xaa');
    expected.replace(22, 10, QByteArray::fromHex("34 12 00 00 00 00 08 f9 e5 40"));
    EXPECT_EQ(bytesOf(record).toHex(' '), expected.toHex(' '));
}

struct NameReadCase {
    const char *label;
    QByteArray record;
    QString expected;
};
void PrintTo(const NameReadCase &row, std::ostream *out)
{
    *out << row.label;
}

class NameRead : public testing::TestWithParam<NameReadCase> {};

TEST_P(NameRead, ShowsExactlyTheCharactersTheRecordHolds)
{
    EXPECT_EQ(nameText(recordOf(GetParam().record)), GetParam().expected);
}

// The lambda at the end turns each label into part of a test name, so labels must be unique in the
// suite and hold only letters, digits and underscores. The length byte decides what is read: 3
// over "Annabella" gives "Ann", while 255 is capped at 20.
INSTANTIATE_TEST_SUITE_P(
    Records, NameRead,
    testing::Values(
        NameReadCase{"EmptyName", recordBytes(0, "leftover", "00 00", "00 00 00 00 00 00 00 00"), ""},
        NameReadCase{"OnlyLengthCounts", recordBytes(3, "Annabella", "00 00", "00 00 00 00 00 00 00 00"), "Ann"},
        // The filler 'X' and the score after the 20 characters never join the name.
        NameReadCase{"LengthByte255StopsAtTwenty",
                     recordBytes(255, "ABCDEFGHIJKLMNOPQRST", "41 41", "41 41 41 41 41 41 41 41", 'X'),
                     "ABCDEFGHIJKLMNOPQRST"},
        NameReadCase{"MarkupIsJustCharacters", recordBytes(8, "<b>x</b>", "00 00", "00 00 00 00 00 00 00 00"),
                     "<b>x</b>"},
        NameReadCase{"AmpersandIsJustACharacter", recordBytes(2, "&x", "00 00", "00 00 00 00 00 00 00 00"), "&x"},
        NameReadCase{"CentralEuropeanLetters",
                     recordBytes(7, "Z\x6f\xeb \xd5\x8a\x80", "00 00", "00 00 00 00 00 00 00 00"),
                     QString::fromUtf8("Zoë ŐŠ€")}),
    [](const testing::TestParamInfo<NameReadCase> &info) { return info.param.label; });

struct NameWriteCase {
    const char *label;
    QString name;
    QByteArray bytes; // the length byte and the characters that setName must write
};
void PrintTo(const NameWriteCase &row, std::ostream *out)
{
    *out << row.label;
}

class NameWrite : public testing::TestWithParam<NameWriteCase> {};

TEST_P(NameWrite, EncodesWindows1250AndReadsBack)
{
    THiscore record{};
    setName(record, GetParam().name);
    EXPECT_EQ(bytesOf(record).left(GetParam().bytes.size()).toHex(' '), GetParam().bytes.toHex(' '));
    // The rest of the zeroed record must still be zero. The view points into a temporary that
    // lives only until this statement ends, so it cannot be kept in a variable.
    EXPECT_EQ(QByteArrayView(bytesOf(record)).sliced(GetParam().bytes.size()),
              QByteArray(kRecordSize - GetParam().bytes.size(), '\0'));
}

// The first byte counts encoded characters, not those of the input: "Zoe" plus a combining
// diaeresis is four characters but is stored as 03 5a 6f eb. The mixed-script case becomes "a
// Hanbß", seven bytes after the 07.
INSTANTIATE_TEST_SUITE_P(
    Names, NameWrite,
    testing::Values(NameWriteCase{"Accents", QString::fromUtf8("Zoë Ő"), QByteArray::fromHex("05 5a 6f eb 20 d5")},
                    NameWriteCase{"DecomposedAccentIsComposed", QString::fromUtf8("Zoe\u0308"),
                                  QByteArray::fromHex("03 5a 6f eb")},
                    // Another script in Latin letters, pinyin "hàn" losing the grave the page lacks;
                    // the emoji, with no reading, goes and spoils nothing after it. Never a '?'.
                    NameWriteCase{"OtherScriptsInLatinLettersAndNoQuestionMarks", QString::fromUtf8("a漢😀bß"),
                                  QByteArray::fromHex("07 61 20 48 61 6e 62 df")},
                    NameWriteCase{"Cyrillic", QString::fromUtf8("Иван"), QByteArray::fromHex("04 49 76 61 6e")},
                    NameWriteCase{"SubstituteControlCharacterIsKept", QString(QChar(0x1a)),
                                  QByteArray::fromHex("01 1a")},
                    NameWriteCase{"CutToTwentyCharacters", QString::fromUtf8("ŐŐŐŐŐŐŐŐŐŐŐŐŐŐŐŐŐŐŐŐŐŐ"),
                                  QByteArray(1, char(20)) + QByteArray(20, '\xd5')},
                    NameWriteCase{"Empty", QString(), QByteArray(1, '\0')}),
    [](const testing::TestParamInfo<NameWriteCase> &info) { return info.param.label; });

TEST(THiscoreRecord, ShorterNameKeepsTheBytesAfterIt)
{
    THiscore record = recordOf(recordBytes(12, "Bartholomew.", "10 27", "00 00 00 00 60 3c e3 40", 'F', '#'));
    setName(record, "Ida");
    // Just four bytes change: the length goes from 12 to 3, and "Bar" becomes "Ida". The old tail
    // "tholomew." stays in place.
    EXPECT_EQ(bytesOf(record).toHex(' '),
              recordBytes(3, "Idatholomew.", "10 27", "00 00 00 00 60 3c e3 40", 'F', '#').toHex(' '));
    EXPECT_EQ(nameText(record), "Ida");
}

// This holds only if no two bytes read as the same character, since setName could return just one
// of them. It includes control characters and the bytes to which Windows-1250 assigns no
// character.
TEST(THiscoreRecord, EveryByteOfThePageSurvivesARoundTrip)
{
    for (int byte = 0; byte < 256; ++byte) {
        THiscore record{};
        record.Name[0] = 1;
        record.Name[1] = quint8(byte);
        const QString text = nameText(record);
        THiscore again{};
        setName(again, text);
        EXPECT_EQ(again.Name[1], byte) << "byte " << byte << " read as U+" << std::hex << int(text.at(0).unicode());
    }
}

// The page is our own table; Qt's converter (ICU) is the independent reference for every byte.
TEST(THiscoreRecord, EveryByteReadsAsTheSystemConverterReadsWindows1250)
{
    QStringDecoder reference("windows-1250");
    ASSERT_TRUE(reference.isValid()) << "Qt was built without ICU's converters";
    for (int byte = 0; byte < 256; ++byte) {
        THiscore record{};
        record.Name[0] = 1;
        record.Name[1] = quint8(byte);
        const char one = char(byte);
        // The explicit length of 1 makes byte 0 count as a character instead of ending the input.
        EXPECT_EQ(nameText(record), reference.decode(QByteArrayView(&one, 1))) << "byte " << byte;
    }
}

// What a name box may take: exactly the characters that some byte of the page reads as, by ICU.
TEST(THiscoreRecord, HoldsExactlyTheCharactersTheSystemConverterReadsFromThePage)
{
    QStringDecoder reference("windows-1250");
    ASSERT_TRUE(reference.isValid()) << "Qt was built without ICU's converters";
    QSet<char32_t> held;
    for (int byte = 0; byte < 256; ++byte) {
        const char one = char(byte);
        const QString text = reference.decode(QByteArrayView(&one, 1));
        // Each byte must give exactly one UTF-16 unit, or at(0) would record only part of the
        // result.
        ASSERT_EQ(text.size(), 1);
        held.insert(text.at(0).unicode());
    }
    ASSERT_TRUE(held.contains(U'ő') && !held.contains(U'ñ')); // the reference is the page, not Latin-1
    // The sweep includes surrogates and everything above U+FFFF, none of which may be held.
    // GoogleTest is called only on a mismatch, which keeps over a million checks cheap and still
    // reports each wrong code point.
    for (char32_t c = 0; c <= 0x10FFFF; ++c)
        if (codePageHolds(c) != held.contains(c))
            ADD_FAILURE() << "U+" << std::hex << std::uppercase << quint32(c) << (held.contains(c) ? " is held" : " is not held");
}

} // namespace
