// The place a total takes and the new entry's bytes after it is stored.
#include "HiscoreTestSupport.h"
#include "hiscore/HiscoreEntry.h"
#include "hiscore/HiscoreFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace hiscore;
using namespace hiscore::test;

namespace {

struct PlaceCase {
    const char *label;
    HiscoreTable table;
    quint16 total;
    std::optional<quint8> place;
};
void PrintTo(const PlaceCase &row, std::ostream *out)
{
    *out << row.label;
}

class FindPlace : public testing::TestWithParam<PlaceCase> {};

TEST_P(FindPlace, TakesTheFirstPlaceWhoseScoreIsBelowTheTotal)
{
    EXPECT_EQ(findPlace(GetParam().table, GetParam().total), GetParam().place);
}

const HiscoreTable kFalling = tableOf({{"E", 5000}, {"D", 4000}, {"C", 3000}, {"B", 2000}, {"A", 1000}});
const HiscoreTable kDefaults = tableOf("Mirelo", 1000);

INSTANTIATE_TEST_SUITE_P(
    Tables, FindPlace,
    testing::Values(PlaceCase{"TieGoesBelow", kFalling, 3000, 4}, PlaceCase{"EqualToLastIsNoPlace", kFalling, 1000, {}},
                    PlaceCase{"ZeroNeverEnters", kFalling, 0, {}}, PlaceCase{"AboveAll", kFalling, 5001, 1},
                    PlaceCase{"DefaultsBeaten", kDefaults, 1001, 1},
                    PlaceCase{"DefaultsEqualled", kDefaults, 1000, {}},
                    // Scores are unsigned: 65535 is the best, not -1.
                    PlaceCase{"HighestScoreIsNotNegative", tableOf({{"A", 65535}, {"B", 40000}, {"C", 0}, {"D", 0}, {"E", 0}}), 50000, 2},
                    PlaceCase{"FirstEqualSecondBelow", tableOf({{"A", 3000}, {"B", 2000}, {"C", 2000}, {"D", 0}, {"E", 0}}), 3000, 2}),
    [](const testing::TestParamInfo<PlaceCase> &info) { return info.param.label; });

// Long names padded with '#', a filler of their own, so that every byte that moves or stays shows.
QByteArray longNames()
{
    return recordBytes(16, "Alexandra Kovacs", "88 13", "00 00 00 00 60 3c e3 40", 'a', '#')
           + recordBytes(17, "Bartholomew Nagy.", "a0 0f", "00 00 00 00 70 3c e3 40", 'b', '#')
           + recordBytes(14, "Cecilia Szabo.", "b8 0b", "00 00 00 00 08 f9 e5 40", 'c', '#')
           + recordBytes(20, "Dorottya Fehervary..", "d0 07", "00 00 00 00 00 00 00 00", 'd', '#')
           + recordBytes(15, "Edmund Kiss....", "e8 03", "07 24 eb 1c 74 3c e3 40", 'e', '#');
}

constexpr double kEntryDate = 45000.25;
const char *const kEntryDateHex = "00 00 00 00 08 f9 e5 40";

class InsertEntry : public testing::Test {
protected:
    // Loads the fixture from a real file, enters Ida as the game does, and returns the file's bytes.
    QByteArray enterAndStore(quint8 place, quint16 total)
    {
        const QString file = m_dir.filePath("HISCORE.DAT");
        writeFile(file, longNames());
        HiscoreTable table{};
        loadHiscores(file, table, 1.0);
        EXPECT_EQ(storeEntry(file, table, QString::fromUtf8("Ida Ő"), total, kEntryDate), place);
        HiscoreTable readBack{};
        loadHiscores(file, readBack, 1.0);
        EXPECT_EQ(readBack, table);
        EXPECT_EQ(nameText(readBack[place - 1]), QString::fromUtf8("Ida Ő"));
        return readFile(file);
    }
    QTemporaryDir m_dir;
};

// Ida enters at a place: the records above it stay, those below move down whole, the last drops
// out, and the new record keeps the character bytes and filler of the one that held its place.
struct InsertCase {
    const char *label;
    quint8 place;
    quint16 total;
    QByteArray newRecord;
};
void PrintTo(const InsertCase &row, std::ostream *out)
{
    *out << row.label;
}

class InsertEntryAt : public InsertEntry, public testing::WithParamInterface<InsertCase> {};

TEST_P(InsertEntryAt, MovesTheRecordsBelowDownWholeAndDropsTheLast)
{
    const InsertCase &row = GetParam();
    const QByteArray old = longNames();
    const int above = (row.place - 1) * kRecordSize;
    const QByteArray expected = old.left(above) + row.newRecord + old.mid(above, kFileSize - kRecordSize - above);
    EXPECT_EQ(enterAndStore(row.place, row.total).toHex(' '), expected.toHex(' '));
}

INSTANTIATE_TEST_SUITE_P(
    Places, InsertEntryAt,
    testing::Values(
        InsertCase{"PlaceOne", 1, 6000, recordBytes(5, "Ida \xd5" "ndra Kovacs", "70 17", kEntryDateHex, 'a', '#')},
        InsertCase{"PlaceThree", 3, 3500, recordBytes(5, "Ida \xd5" "ia Szabo.", "ac 0d", kEntryDateHex, 'c', '#')},
        InsertCase{"PlaceFive", 5, 1500,
                   recordBytes(5, "Ida \xd5" "d Kiss....", "dc 05", kEntryDateHex, 'e', '#')}),
    [](const testing::TestParamInfo<InsertCase> &info) { return info.param.label; });

TEST(InsertEntryPlace, OutsideOneToFiveChangesNothing)
{
    HiscoreTable table = kFalling;
    insertEntry(table, 0, "x", 9999, 1.0);
    insertEntry(table, 6, "x", 9999, 1.0);
    EXPECT_EQ(table, kFalling);
}

} // namespace
