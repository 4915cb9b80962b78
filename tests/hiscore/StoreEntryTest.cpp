// A new entry as one read-modify-write: it goes into the table on disk, under a lock that readers never wait for.
#include "HiscoreTestSupport.h"
#include "hiscore/HiscoreFile.h"
#include "hiscore/HiscoreLock.h"
#include "support/WriteWatch.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <thread>
#include <unistd.h>

using namespace hiscore;
using namespace hiscore::test;

namespace {

constexpr double kEntryDate = 45000.25;

const HiscoreTable kDefaults = tableOf({{"Mirelo", 1000}, {"Mirelo", 1000}, {"Mirelo", 1000}, {"Mirelo", 1000},
                                        {"Mirelo", 1000}});
const HiscoreTable kRewritten = tableOf({{"E", 5000}, {"D", 4000}, {"C", 3000}, {"B", 2000}, {"A", 1000}});

QStringList namesAndScores(const HiscoreTable &table)
{
    QStringList out;
    for (const THiscore &record : table)
        out << nameText(record) + ' ' + scoreText(record);
    return out;
}

class StoreEntry : public testing::Test {
protected:
    QString file() const { return m_dir.filePath("HISCORE.DAT"); }
    QTemporaryDir m_dir;
};

// What the copy of the game holds in memory, what the file holds when OK is clicked, and what
// the file and the table hold afterwards.
struct EntryCase {
    const char *label;
    HiscoreTable inMemory;
    QByteArray onDisk; // empty: no file
    quint16 total;
    std::optional<quint8> place;
    QStringList after;
};
void PrintTo(const EntryCase &row, std::ostream *out)
{
    *out << row.label;
}

class EntryAgainstTheDisk : public StoreEntry, public testing::WithParamInterface<EntryCase> {};

TEST_P(EntryAgainstTheDisk, GoesIntoTheTableOnDisk)
{
    const EntryCase &row = GetParam();
    if (!row.onDisk.isEmpty())
        writeFile(file(), row.onDisk);
    HiscoreTable table = row.inMemory;
    WriteWatch watch(QFile::encodeName(m_dir.path()).toStdString(), "HISCORE.DAT");
    ASSERT_TRUE(watch.isWatching());
    EXPECT_EQ(storeEntry(file(), table, "Ida", row.total, kEntryDate), row.place);
    const bool written = watch.changed();
    EXPECT_EQ(namesAndScores(table), row.after);
    const QByteArray bytes = readFile(file());
    ASSERT_EQ(bytes.size(), kFileSize);
    EXPECT_EQ(namesAndScores(tableFromBytes(bytes)), row.after);
    if (!row.place && !row.onDisk.isEmpty()) {
        EXPECT_EQ(bytes, row.onDisk);
        EXPECT_FALSE(written) << "nothing stored, not even the same bytes again";
    } else {
        EXPECT_TRUE(written);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, EntryAgainstTheDisk,
    testing::Values(
        // Another program rewrote the file during the game: its five records stay.
        EntryCase{"RewrittenDuringTheGame", kDefaults, tableBytes(kRewritten), 3500, 3,
                  {"E 5000", "D 4000", "Ida 3500", "C 3000", "B 2000"}},
        // Another copy stored a better total since: the entry goes below it.
        EntryCase{"AnotherCopyStoredFirst", kDefaults,
                  tableBytes(tableOf({{"Alpha", 9100}, {"Mirelo", 1000}, {"Mirelo", 1000}, {"Mirelo", 1000},
                                      {"Mirelo", 1000}})),
                  6050, 2, {"Alpha 9100", "Ida 6050", "Mirelo 1000", "Mirelo 1000", "Mirelo 1000"}},
        // The table on disk filled with better totals: nothing is stored, and the disk's table shows.
        EntryCase{"NoLongerQualifies", kDefaults,
                  tableBytes(tableOf({{"V", 9000}, {"W", 8000}, {"X", 7000}, {"Y", 6000}, {"Z", 5000}})), 4000, {},
                  {"V 9000", "W 8000", "X 7000", "Y 6000", "Z 5000"}},
        // No file, or a short one: the table in memory is the one the entry goes into.
        EntryCase{"NoFile", kRewritten, {}, 3500, 3, {"E 5000", "D 4000", "Ida 3500", "C 3000", "B 2000"}},
        EntryCase{"ShortFile", kRewritten, QByteArray(40, 'x'), 6000, 1,
                  {"Ida 6000", "E 5000", "D 4000", "C 3000", "B 2000"}}),
    [](const testing::TestParamInfo<EntryCase> &info) { return info.param.label; });

// Another program holds the lock: the store gives up with a message and loses nothing, the
// readers go on meanwhile, and the retry once the lock is free enters the name once.
TEST_F(StoreEntry, AHeldLockStopsTheStoreButNoReader)
{
    writeFile(file(), tableBytes(kRewritten));
    const int holder = open(QFile::encodeName(file() + ".lock").constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(flock(holder, LOCK_EX), 0);

    HiscoreTable table = kDefaults;
    try {
        // No patience: a lock that stays is what is tried here, not how long the store waits for it.
        storeEntry(file(), table, "Ida", 3500, kEntryDate, std::chrono::milliseconds(0));
        ADD_FAILURE() << "stored under another program's lock";
    } catch (const EInOutError &e) {
        EXPECT_EQ(e.Message, "The high-score file is in use by another program; try again");
    }
    EXPECT_EQ(table, kDefaults);
    EXPECT_EQ(readFile(file()), tableBytes(kRewritten));

    // Readers take no lock: were they to wait for it, the load would end in the same error.
    HiscoreTable loaded{};
    EXPECT_EQ(loadHiscores(file(), loaded, 1.0), LoadOutcome::ReadFromFile);
    EXPECT_EQ(loaded, kRewritten);
    HiscoreTable read{};
    EXPECT_TRUE(readHiscores(file(), read));
    EXPECT_EQ(read, kRewritten);

    close(holder);
    EXPECT_EQ(storeEntry(file(), table, "Ida", 3500, kEntryDate), 3);
    EXPECT_EQ(namesAndScores(tableFromBytes(readFile(file()))),
              (QStringList{"E 5000", "D 4000", "Ida 3500", "C 3000", "B 2000"}));
    EXPECT_EQ(table, tableFromBytes(readFile(file())));
}

// The store's patience with another program's lock: it tries for a second before it refuses, and
// a lock let go within that second is taken, the entry stored.
TEST_F(StoreEntry, WaitsASecondForAHeldLock)
{
    writeFile(file(), tableBytes(kRewritten));
    const QByteArray lockPath = QFile::encodeName(file() + ".lock");
    const int holder = open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(flock(holder, LOCK_EX), 0);

    HiscoreTable table = kDefaults;
    QElapsedTimer waited;
    waited.start();
    EXPECT_THROW(storeEntry(file(), table, "Ida", 3500, kEntryDate), EInOutError);
    // A lower bound, which a slow machine can only make longer.
    EXPECT_GE(waited.elapsed(), 1000) << "refused before its second was over";
    EXPECT_EQ(readFile(file()), tableBytes(kRewritten));

    // The holder lets go as soon as the store has opened the lock file to try it.
    const int opens = inotify_init1(IN_CLOEXEC);
    ASSERT_GE(opens, 0);
    ASSERT_GE(inotify_add_watch(opens, QFile::encodeName(m_dir.path()).constData(), IN_OPEN), 0);
    std::thread releaser([&] {
        alignas(inotify_event) char buffer[4096];
        for (bool opened = false; !opened;) {
            const ssize_t got = read(opens, buffer, sizeof buffer);
            if (got <= 0)
                break;
            for (ssize_t at = 0; at < got;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                opened = opened || (event->len && lockFileOf("HISCORE.DAT") == event->name);
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        close(holder);
    });
    std::optional<quint8> place;
    EXPECT_NO_THROW(place = storeEntry(file(), table, "Ida", 3500, kEntryDate));
    close(open(lockPath.constData(), O_RDONLY | O_CLOEXEC)); // a store that never opened it ends the wait too
    releaser.join();
    close(opens);
    EXPECT_EQ(place, 3);
    EXPECT_EQ(namesAndScores(tableFromBytes(readFile(file()))),
              (QStringList{"E 5000", "D 4000", "Ida 3500", "C 3000", "B 2000"}));
}

} // namespace
