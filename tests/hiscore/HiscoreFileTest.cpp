// Loading and storing HISCORE.DAT with real files: byte-exact results and the failures that leave files alone.
#include "HiscoreTestSupport.h"
#include "hiscore/DateTime.h"
#include "hiscore/HiscoreEntry.h"
#include "hiscore/HiscoreFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace hiscore;
using namespace hiscore::test;

namespace {

// The bytes are a little-endian IEEE double, lowest byte first: 40 e3 3c 70 at the high end is
// 39395.5, where the whole part counts days and .5 is noon. It must stay the same number as
// kNowValue, because the tests pass one to the code and look for the other in the file.
const char *const kNow = "00 00 00 00 70 3c e3 40"; // 39395.5: 2007-11-09 12:00
constexpr double kNowValue = 39395.5;

// Scores fall from 5000 through 4000, 3000 and 2000 to 1000, so the place of a new total can be
// read off: 3500 comes third, 1500 fifth. The letters and dots fill bytes outside the names, so a
// load or store that cleared or rebuilt those bytes would show up in the byte comparisons.
QByteArray fiveRecords()
{
    return recordBytes(4, "Anna", "88 13", "00 00 00 00 60 3c e3 40", 'a', '.')
           + recordBytes(11, "Bartholomew", "a0 0f", "00 00 00 00 70 3c e3 40", 'b', '.')
           + recordBytes(5, "Cecil", "b8 0b", "00 00 00 00 08 f9 e5 40", 'c', '.')
           + recordBytes(4, "Dora", "d0 07", "00 00 00 00 00 00 00 00", 'd', '.')
           + recordBytes(3, "Ede", "e8 03", "07 24 eb 1c 74 3c e3 40", 'e', '.');
}

// The table with Ida's entry of total at place, as storing that entry leaves the file.
HiscoreTable withIda(HiscoreTable table, quint8 place, quint16 total)
{
    // Takes the date the tests hand to storeEntry, so the expected bytes and the stored ones agree
    // in the date as well.
    insertEntry(table, place, "Ida", total, kNowValue);
    return table;
}

class HiscoreFile : public testing::Test {
protected:
    QString path(const QString &name = QStringLiteral("HISCORE.DAT")) const { return m_dir.filePath(name); }
    // GoogleTest builds a new fixture for each test, so each starts in an empty directory, which
    // QTemporaryDir removes when the fixture is destroyed.
    QTemporaryDir m_dir;
};

TEST_F(HiscoreFile, MissingFileIsCreatedWithFiveDefaultRecords)
{
    HiscoreTable table{};
    EXPECT_EQ(loadHiscores(path(), table, kNowValue), LoadOutcome::CreatedWithDefaults);
    const QByteArray record = recordBytes(6, "Mirelo", "e8 03", kNow);
    EXPECT_EQ(readFile(path()).toHex(' '), record.repeated(5).toHex(' '));
    EXPECT_EQ(tableBytes(table).toHex(' '), record.repeated(5).toHex(' '));
    EXPECT_EQ(entriesOf(m_dir.path()), (QStringList{"HISCORE.DAT", "HISCORE.DAT.lock"}));

    // The next load reads what was created.
    HiscoreTable again{};
    // The clock is one day later here. Had the defaults been made again, their dates would be
    // 39396.5 and the tables would differ.
    EXPECT_EQ(loadHiscores(path(), again, kNowValue + 1), LoadOutcome::ReadFromFile);
    EXPECT_EQ(again, table);
}

TEST_F(HiscoreFile, LeavingAMissingFileTouchesNeitherTheDiskNorTheTable)
{
    HiscoreTable table{};
    // A score other than zero tells a table that was left alone from one that was cleared.
    setScore(table[2], 1234);
    const HiscoreTable before = table;
    EXPECT_EQ(loadHiscores(path(), table, kNowValue, MissingFile::Leave), LoadOutcome::Missing);
    EXPECT_EQ(table, before);
    // Not even a lock file may appear, unlike in the load that creates the table.
    EXPECT_EQ(entriesOf(m_dir.path()), QStringList{});

    // A file that is there is read as ever.
    writeFile(path(), fiveRecords());
    EXPECT_EQ(loadHiscores(path(), table, kNowValue, MissingFile::Leave), LoadOutcome::ReadFromFile);
    EXPECT_EQ(tableBytes(table), fiveRecords());
}

TEST_F(HiscoreFile, CreatedFileHasTheUsualPermissions)
{
    // The mask belongs to the whole process, so it is fixed for the load and put back before the
    // assertions, which may leave the test early. A file made with mode 0666 under mask 022 ends
    // up as 0644.
    const mode_t mask = umask(022);
    HiscoreTable table{};
    loadHiscores(path(), table, kNowValue);
    umask(mask);
    struct stat st;
    ASSERT_EQ(stat(QFile::encodeName(path()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
}

class ShortFile : public HiscoreFile, public testing::WithParamInterface<int> {};

TEST_P(ShortFile, ReadsWhatCameAndLeavesTheFileAsItWas)
{
    const int size = GetParam();
    const QByteArray contents = fiveRecords().left(size);
    writeFile(path(), contents);
    // The table starts full of 0xaa so that bytes the load did not reach can be recognised. With
    // 33 bytes in the file, the first record and one byte of the second come from it, and the
    // other 127 bytes must still be 0xaa.
    HiscoreTable table = tableFromBytes(QByteArray(kFileSize, '\xaa'));
    try {
        loadHiscores(path(), table, kNowValue);
        // Reached only when no exception came, which would otherwise let the test pass unnoticed.
        ADD_FAILURE() << "a file of " << size << " bytes loaded";
    } catch (const EInOutError &e) {
        EXPECT_EQ(e.Message, "Read beyond end of file");
        EXPECT_EQ(e.ErrorCode, kReadBeyondEndCode);
    }
    EXPECT_EQ(tableBytes(table).toHex(' '), (contents + QByteArray(kFileSize - size, '\xaa')).toHex(' '));
    EXPECT_EQ(readFile(path()), contents);
}

// The sizes cover an empty file, a single byte, both sides of the 32-byte record border and one
// byte less than the full 160.
INSTANTIATE_TEST_SUITE_P(Sizes, ShortFile, testing::Values(0, 1, 31, 32, 33, 159),
                         [](const testing::TestParamInfo<int> &info) { return std::to_string(info.param) + "Bytes"; });

TEST_F(HiscoreFile, LongFileLoadsItsFirst160BytesAndTheNextStoreCutsIt)
{
    const QByteArray contents = fiveRecords() + QByteArray(40, '\x55');
    writeFile(path(), contents);
    HiscoreTable table{};
    EXPECT_EQ(loadHiscores(path(), table, kNowValue), LoadOutcome::ReadFromFile);
    EXPECT_EQ(tableBytes(table), fiveRecords());
    EXPECT_EQ(readFile(path()), contents);
    // 1500 beats only the 1000 in last place, so the new entry is fifth and Ede drops out. The
    // file goes from 200 bytes to 160, since the 40 extra bytes belong to no record.
    EXPECT_EQ(storeEntry(path(), table, "Ida", 1500, kNowValue), 5);
    EXPECT_EQ(readFile(path()).toHex(' '), tableBytes(withIda(tableFromBytes(fiveRecords()), 5, 1500)).toHex(' '));
}

TEST_F(HiscoreFile, RecordsAreTakenAsTheyStandInFileOrder)
{
    // Nothing here is sorted or tidy, and the load must neither reorder nor repair it. Length 0
    // hides the characters that follow it, length 255 yields only the 20 characters there are and
    // not the filler X, and markup stays plain text.
    const QByteArray contents = recordBytes(0, "gone", "0a 00", kNow)                         // 10, no name
                                + recordBytes(255, "ABCDEFGHIJKLMNOPQRST", "88 13", kNow, 'X') // 5000
                                + recordBytes(8, "<b>x</b>", "2c 01", kNow)                    // 300
                                + recordBytes(2, "&x", "ff ff", kNow)                          // 65535
                                + recordBytes(4, "Nora", "00 00", "00 00 00 00 00 00 f8 7f");  // NaN date
    writeFile(path(), contents);
    HiscoreTable table{};
    ASSERT_EQ(loadHiscores(path(), table, kNowValue), LoadOutcome::ReadFromFile);
    const QLocale german("de_DE");
    const QStringList names{nameText(table[0]), nameText(table[1]), nameText(table[2]), nameText(table[3]),
                            nameText(table[4])};
    const QStringList scores{scoreText(table[0]), scoreText(table[1]), scoreText(table[2]), scoreText(table[3]),
                             scoreText(table[4])};
    EXPECT_EQ(names, (QStringList{"", "ABCDEFGHIJKLMNOPQRST", "<b>x</b>", "&x", "Nora"}));
    EXPECT_EQ(scores, (QStringList{"10", "5000", "300", "65535", "0"}));
    EXPECT_EQ(dateTimeText(date(table[0]), german), "09.11.07 12:00:00");
    // A date that is not a number gives empty text rather than a made-up day.
    EXPECT_EQ(dateTimeText(date(table[4]), german), "");
    EXPECT_EQ(readFile(path()), contents);
}

TEST_F(HiscoreFile, StoreWritesTheTableAndKeepsThePermissionBits)
{
    writeFile(path(), fiveRecords());
    // 0640 differs from the 0644 that a new file gets under the usual mask, so a store that fell
    // back to default permissions would be caught.
    ASSERT_EQ(chmod(QFile::encodeName(path()).constData(), 0640), 0);
    HiscoreTable table{};
    // The table passed in is all zero, yet 3500 must come third, behind the 5000 and 4000 in the
    // file. The place therefore has to come from what the file holds, not from the caller's table,
    // where it would be first.
    EXPECT_EQ(storeEntry(path(), table, "Ida", 3500, kNowValue), 3);
    EXPECT_EQ(readFile(path()).toHex(' '), tableBytes(withIda(tableFromBytes(fiveRecords()), 3, 3500)).toHex(' '));
    struct stat st;
    ASSERT_EQ(stat(QFile::encodeName(path()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(entriesOf(m_dir.path()), (QStringList{"HISCORE.DAT", "HISCORE.DAT.lock"}));
}

// Symbolic links are followed, never replaced: the load reads (or creates) the link's target,
// the store writes the target beside it, and a target that cannot be reached says why.
struct LinkCase {
    const char *label;
    const char *linkTarget; // what HISCORE.DAT points at, relative to the temporary directory
    const char *file;       // where the table really lies; nullptr when it can never be made
    bool fileExists;
    const char *message;    // of the load and the store; nullptr when both succeed
};
// Without this overload GoogleTest would print the parameter as raw bytes, which include pointer
// values.
void PrintTo(const LinkCase &row, std::ostream *out)
{
    *out << row.label;
}

class LinkedFile : public HiscoreFile, public testing::WithParamInterface<LinkCase> {};

TEST_P(LinkedFile, IsFollowedAndTheLinkStays)
{
    const LinkCase &row = GetParam();
    QDir(m_dir.path()).mkpath("real/deeper");
    // Builds a chain of two links: via leads to real/deeper/hop, and that to ../scores.bin. A
    // relative target counts from the directory of its own link, so the chain ends at
    // real/scores.bin; counted from the temporary directory it would point outside it.
    ASSERT_EQ(symlink("real/deeper/hop", QFile::encodeName(path("via")).constData()), 0);
    ASSERT_EQ(symlink("../scores.bin", QFile::encodeName(path("real/deeper/hop")).constData()), 0);
    if (row.fileExists)
        writeFile(path(row.file), fiveRecords());
    ASSERT_EQ(symlink(row.linkTarget, QFile::encodeName(path()).constData()), 0);
    const QString linkBefore = QFileInfo(path()).symLinkTarget();

    HiscoreTable table{};
    // Turns an outcome into text that can be compared: empty for success, otherwise the message of
    // the exception. Load and store can then share one expectation.
    const auto message = [](auto action) {
        try {
            action();
            return QString();
        } catch (const EInOutError &e) {
            return e.Message;
        }
    };
    const QString load = message([&] { loadHiscores(path(), table, kNowValue); });
    // The store works on a copy, so table still holds what the load delivered when the checks
    // below need it.
    HiscoreTable shown = table;
    const QString store = message([&] { storeEntry(path(), shown, "Ida", 6000, kNowValue); });
    EXPECT_EQ(load, row.message ? QString::fromLatin1(row.message) : QString());
    EXPECT_EQ(store, row.message ? QString::fromLatin1(row.message) : QString());

    EXPECT_TRUE(QFileInfo(path()).isSymLink());
    EXPECT_EQ(QFileInfo(path()).symLinkTarget(), linkBefore);
    if (!row.file) {
        // Both calls failed, so only the links and the directory made above may be there: no table
        // and no lock file.
        EXPECT_EQ(entriesOf(m_dir.path()), (QStringList{"HISCORE.DAT", "real", "via"}));
        return;
    }
    // In the dangling case the load has already created the target with five default records, and
    // the store then adds to those.
    const QByteArray loaded = row.fileExists ? fiveRecords() : recordBytes(6, "Mirelo", "e8 03", kNow).repeated(5);
    EXPECT_EQ(tableBytes(table).toHex(' '), loaded.toHex(' '));
    // 6000 beats the 5000 of the five records as well as the 1000 of the defaults, so the new
    // entry is first in either case.
    EXPECT_EQ(readFile(path(row.file)).toHex(' '), tableBytes(withIda(table, 1, 6000)).toHex(' '));
    // The lock lies beside the file it guards, not beside the link.
    EXPECT_TRUE(QFileInfo::exists(path(row.file) + ".lock"));
    EXPECT_FALSE(QFileInfo::exists(path("HISCORE.DAT.lock")));
}

// The last two cases can never reach a file: one lacks the directory of its target, the other is a
// link that leads back to itself.
INSTANTIATE_TEST_SUITE_P(
    Links, LinkedFile,
    testing::Values(LinkCase{"ToAFile", "real/scores.bin", "real/scores.bin", true, nullptr},
                    LinkCase{"ThroughTwoRelativeLinks", "via", "real/scores.bin", true, nullptr},
                    LinkCase{"Dangling", "real/scores.bin", "real/scores.bin", false, nullptr},
                    LinkCase{"IntoAMissingDirectory", "gone/scores.bin", nullptr, false, "Invalid filename"},
                    LinkCase{"ToItself", "HISCORE.DAT", nullptr, false, "Invalid filename"}),
    [](const testing::TestParamInfo<LinkCase> &info) { return info.param.label; });

// A place that fails to open by its path gives the message the player reads, and nothing is made.
struct PathCase {
    const char *label;
    const char *path;
    // A plain function pointer is enough because the lambdas in the table capture nothing; the
    // directory reaches them as the argument.
    void (*setUp)(const QDir &);
    const char *loadMessage;
    const char *storeMessage;
};
void PrintTo(const PathCase &row, std::ostream *out)
{
    *out << row.label;
}

class BadPath : public HiscoreFile, public testing::WithParamInterface<PathCase> {};

TEST_P(BadPath, RaisesItsMessageAndChangesNothing)
{
    const PathCase &row = GetParam();
    row.setUp(QDir(m_dir.path()));
    // Listed after setUp, so that what the case itself puts there does not count as a change.
    const QStringList before = entriesOf(m_dir.path());
    // Filled beforehand, so that a failed call which cleared or partly overwrote the table would
    // be noticed. The load and the store use the same table one after the other.
    HiscoreTable table = tableFromBytes(fiveRecords());
    for (const bool store : {false, true}) {
        try {
            if (store)
                storeEntry(path(row.path), table, "Ida", 6000, kNowValue);
            else
                loadHiscores(path(row.path), table, kNowValue);
            ADD_FAILURE() << (store ? "store" : "load") << " passed";
        } catch (const EInOutError &e) {
            EXPECT_EQ(e.Message, store ? row.storeMessage : row.loadMessage) << (store ? "store" : "load");
        }
    }
    EXPECT_EQ(tableBytes(table), fiveRecords());
    // A store may leave its lock file, and nothing else.
    QStringList after = entriesOf(m_dir.path());
    after.removeAll("HISCORE.DAT.lock");
    EXPECT_EQ(after, before);
}

// Opening a FIFO for reading normally waits for a writer, and there is none here, so that case
// also shows that the calls return at all. A parent that is a regular file and a parent that is
// missing are different errors to the system, but both must give the same message.
INSTANTIATE_TEST_SUITE_P(
    Paths, BadPath,
    testing::Values(
        PathCase{"Directory", "HISCORE.DAT", [](const QDir &d) { d.mkdir("HISCORE.DAT"); }, "File access denied",
                 "File access denied"},
        PathCase{"Fifo", "HISCORE.DAT",
                 [](const QDir &d) { mkfifo(QFile::encodeName(d.filePath("HISCORE.DAT")).constData(), 0666); },
                 "File access denied", "File access denied"},
        PathCase{"UnderARegularFile", "plain/HISCORE.DAT",
                 [](const QDir &d) { writeFile(d.filePath("plain"), "x"); }, "Invalid filename", "Invalid filename"},
        PathCase{"InAMissingDirectory", "missing/HISCORE.DAT", [](const QDir &) {}, "Invalid filename",
                 "Invalid filename"}),
    [](const testing::TestParamInfo<PathCase> &info) { return info.param.label; });

} // namespace
