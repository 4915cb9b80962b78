// Faults of the disk and of the player's protection, made real: a read-only file, a full disk,
// a store killed half-way, no descriptors left.
#include "HiscoreTestSupport.h"
#include "hiscore/AtomicFile.h"
#include "hiscore/HiscoreEntry.h"
#include "hiscore/HiscoreFile.h"
#include "support/ScratchDisk.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <functional>
#include <iostream>
#include <thread>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace hiscore;
using namespace hiscore::test;
using testsupport::fillTheDisk;
using testsupport::makeRoom;

namespace {

// The message of the EInOutError that action raises, or a note that it raised none.
template <typename Action>
std::string messageOf(Action action)
{
    try {
        action();
        return "<no error>";
    } catch (const EInOutError &e) {
        return e.Message.toStdString();
    }
}

std::string expectEqual(const std::string &what, const std::string &actual, const std::string &expected)
{
    return actual == expected ? std::string() : what + ": got \"" + actual + "\", expected \"" + expected + "\"\n";
}

std::string expectEqual(const std::string &what, const QByteArray &actual, const QByteArray &expected)
{
    return expectEqual(what, actual.toHex(' ').toStdString(), expected.toHex(' ').toStdString());
}

// The message of storing an entry whose total takes a place in every table of these tests.
std::string entryMessage(const QString &file, std::chrono::milliseconds patience = kLockPatience)
{
    HiscoreTable shown{};
    return messageOf([&] { storeEntry(file, shown, "New", 5000, 2.0, patience); });
}

// A directory below the test's temporary one that the unprivileged user owns and may enter.
QString playerDirectory(const QTemporaryDir &base, const char *name)
{
    chmod(QFile::encodeName(base.path()).constData(), 0755);
    const QString dir = base.filePath(QString::fromLatin1(name));
    QDir().mkdir(dir);
    if (geteuid() == 0 && chown(QFile::encodeName(dir).constData(), kNobody, kNobody) != 0) {
        ADD_FAILURE() << "cannot give " << qPrintable(dir) << " to nobody";
    }
    return dir;
}

void chownToNobody(const QString &path)
{
    if (geteuid() == 0 && chown(QFile::encodeName(path).constData(), kNobody, kNobody) != 0) {
        ADD_FAILURE() << "cannot give " << qPrintable(path) << " to nobody";
    }
}

TEST(HiscoreFaults, ReadOnlyFileIsShownButNeverReplaced)
{
    QTemporaryDir base;
    const QString dir = playerDirectory(base, "player");
    const QString file = dir + "/HISCORE.DAT";
    const QByteArray original = tableBytes(tableOf("Keep", 4242));
    writeFile(file, original);
    chownToNobody(file);
    chmod(QFile::encodeName(file).constData(), 0444);

    EXPECT_CHILD_PASSES([&] {
        std::string report = dropPrivileges();
        if (!report.empty())
            return report;
        HiscoreTable table = tableOf("Zero", 0);
        std::string outcome = "<error>";
        report += expectEqual("load", messageOf([&] {
                                  outcome = loadHiscores(file, table, 1.0) == LoadOutcome::ReadOnlyFile ? "read-only"
                                                                                                        : "other";
                              }),
                              "<no error>");
        report += expectEqual("outcome", outcome, "read-only");
        report += expectEqual("table after load", tableBytes(table), original);
        HiscoreTable shown = table;
        report += expectEqual("entry", messageOf([&] { storeEntry(file, shown, "Ida", 5000, 2.0); }),
                              "File access denied");
        report += expectEqual("table after entry", tableBytes(shown), original);
        return report;
    });
    EXPECT_EQ(readFile(file), original);
    EXPECT_EQ(entriesOf(dir), (QStringList{"HISCORE.DAT", "HISCORE.DAT.lock"}));
}

TEST(HiscoreFaults, WritableFileInALockedDirectoryIsOverwrittenInPlace)
{
    QTemporaryDir base;
    const QString dir = playerDirectory(base, "locked");
    const QString file = dir + "/HISCORE.DAT";
    writeFile(file, tableBytes(tableOf("Old", 10)) + "tail beyond the records");
    chownToNobody(file);
    chmod(QFile::encodeName(dir).constData(), 0555);
    const QString emptyDir = playerDirectory(base, "locked-empty");
    chmod(QFile::encodeName(emptyDir).constData(), 0555);

    EXPECT_CHILD_PASSES([&] {
        std::string report = dropPrivileges();
        if (!report.empty())
            return report;
        HiscoreTable shown = tableOf("Old", 10);
        report += expectEqual("store", messageOf([&] { storeEntry(file, shown, "New", 20, 2.0); }), "<no error>");
        HiscoreTable stored = tableOf("Old", 10);
        insertEntry(stored, 1, "New", 20, 2.0);
        report += expectEqual("file", readFile(file), tableBytes(stored));
        // Nothing to overwrite, and no room to create: the creating branch fails.
        HiscoreTable table{};
        report += expectEqual("create", messageOf([&] { loadHiscores(emptyDir + "/HISCORE.DAT", table, 1.0); }),
                              "File access denied");
        return report;
    });
    EXPECT_EQ(entriesOf(dir), QStringList{"HISCORE.DAT"});
    EXPECT_EQ(entriesOf(emptyDir), QStringList{});
}

// A directory that a child process sees as a 32 KiB disk, in a mount namespace of the child's own,
// which takes the mount away with it; body gets the score file's path in it.
struct SmallDisk {
    SmallDisk() { QDir().mkdir(dir); }
    std::function<std::string()> run(std::function<std::string(const QString &file)> body) const
    {
        return [this, body] {
            if (std::string skip = testsupport::enterPrivateMountNamespace(); !skip.empty())
                return skip;
            const testsupport::ScratchDisk disk(dir, "32k");
            if (!disk.skipReason().empty())
                return disk.skipReason();
            return body(dir + "/HISCORE.DAT");
        };
    }
    QTemporaryDir base;
    const QString dir = base.filePath("small");
};

TEST(HiscoreFaults, FullDiskStoreSaysDiskFullAndKeepsTheOldFile)
{
    const SmallDisk disk;
    const QString &dir = disk.dir;
    EXPECT_CHILD_PASSES(disk.run([&](const QString &file) -> std::string {
        const QByteArray old = tableBytes(tableOf("Old", 10));
        writeFile(file, old);
        fillTheDisk(dir);

        std::string report = expectEqual("store on a full disk", entryMessage(file), "Disk full");
        report += expectEqual("old file", readFile(file), old);
        report += expectEqual("entries", entriesOf(dir).join(' ').toStdString(), "HISCORE.DAT HISCORE.DAT.lock filler");

        // The creating branch on a full disk makes no half file and fills no place.
        unlink(QFile::encodeName(file).constData());
        fillTheDisk(dir);
        HiscoreTable table = tableOf("Zero", 0);
        report += expectEqual("create on a full disk", messageOf([&] { loadHiscores(file, table, 1.0); }), "Disk full");
        report += expectEqual("table", tableBytes(table), tableBytes(tableOf("Zero", 0)));
        report += expectEqual("entries after create", entriesOf(dir).join(' ').toStdString(), "HISCORE.DAT.lock filler");
        return report;
    }));
}

// The player's retry of OK: the entry that a full disk refused goes in once when there is room.
TEST(HiscoreFaults, AnEntryRefusedByAFullDiskIsStoredOnceWhenThereIsRoom)
{
    const SmallDisk disk;
    const QString &dir = disk.dir;
    EXPECT_CHILD_PASSES(disk.run([&](const QString &file) -> std::string {
        HiscoreTable table{};
        for (int place = 0; place < kPlaces; ++place) {
            setName(table[place], QStringLiteral("Old%1").arg(place + 1));
            setScore(table[place], quint16(5000 - 1000 * place));
        }
        const QByteArray old = tableBytes(table);
        writeFile(file, old);
        fillTheDisk(dir);
        std::string report;
        HiscoreTable shown = table;
        report += expectEqual("full", messageOf([&] { storeEntry(file, shown, "Ida", 4500, 2.0); }), "Disk full");
        report += expectEqual("table after the failure", tableBytes(shown), old);
        report += expectEqual("file after the failure", readFile(file), old);

        makeRoom(dir);
        std::optional<quint8> place;
        report += expectEqual("retry", messageOf([&] { place = storeEntry(file, shown, "Ida", 4500, 2.0); }),
                              "<no error>");
        report += expectEqual("place", std::to_string(place.value_or(0)), "2");
        QStringList names;
        for (const THiscore &record : tableFromBytes(readFile(file)))
            names << nameText(record);
        report += expectEqual("names", names.join(' ').toStdString(), "Old1 Ida Old2 Old3 Old4");
        report += expectEqual("table after the retry", tableBytes(shown), readFile(file));
        report += expectEqual("entries", entriesOf(dir).join(' ').toStdString(), "HISCORE.DAT HISCORE.DAT.lock");
        return report;
    }));
}

// Stores killed at every point, with anonymous temporaries and with the named ones of a file
// system that has none: the file is always the table before one of the entries or after it, and
// the next store removes whatever temporary a kill left.
class KilledStore : public testing::TestWithParam<bool> {
protected:
    void TearDown() override { setNamedTemporariesOnly(false); }
};

// The table after the first n entries of a storing child: each total one above the last, so each
// entry goes in first.
HiscoreTable afterEntries(int n)
{
    HiscoreTable table = tableOf("Old", 1);
    for (int i = 0; i < n; ++i)
        insertEntry(table, 1, "New", quint16(i + 2), kTableDate);
    return table;
}

TEST_P(KilledStore, LeavesTheOldOrTheNewFileAndNoTemporary)
{
    setNamedTemporariesOnly(GetParam());
    QTemporaryDir dir;
    const QString file = dir.filePath("HISCORE.DAT");
    const QByteArray start = tableBytes(afterEntries(0));
    int changes = 0;
    int temporariesAfterKills = 0;
    for (int round = 0; round < 120; ++round) {
        // Every round starts from the same table, so that its totals never run out.
        writeFile(file, start);
        ASSERT_TRUE(killWhileRepeating(
            [&](int i) {
                HiscoreTable shown{};
                storeEntry(file, shown, "New", quint16(i + 2), kTableDate);
            },
            round % 2, useconds_t((round * 7919) % 20000)))
            << "round " << round << ": the storing child failed";
        const QByteArray now = readFile(file);
        const int entries = score(tableFromBytes(now)[0]) - 1;
        ASSERT_EQ(now.toHex(' '), tableBytes(afterEntries(entries)).toHex(' '))
            << "round " << round << ": " << now.size() << " bytes";
        changes += entries > 0;
        QStringList left = entriesOf(dir.path());
        left.removeAll(QStringLiteral("HISCORE.DAT"));
        left.removeAll(QStringLiteral("HISCORE.DAT.lock"));
        temporariesAfterKills += int(left.size());
    }
    // Every other round is killed only after a finished store: without one the rounds would prove nothing.
    EXPECT_GT(changes, 0);
    HiscoreTable shown{};
    EXPECT_EQ(storeEntry(file, shown, "Last", 65535, kTableDate), 1);
    EXPECT_EQ(entriesOf(dir.path()), (QStringList{"HISCORE.DAT", "HISCORE.DAT.lock"}));
    RecordProperty("temporariesAfterKills", temporariesAfterKills);
    std::cout << "120 kills, " << temporariesAfterKills << " temporaries seen after a kill, 0 after the next store\n";
}

INSTANTIATE_TEST_SUITE_P(Temporaries, KilledStore, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool> &info) { return info.param ? "Named" : "Anonymous"; });

// Each message of the score file and its lock, raised by the failure that leads to it. A row sets
// its scene in the directory and returns the message of the call that fails; it runs in a child
// of its own, free to change the process's limits.
struct MessageCase {
    const char *label;
    const char *message;
    std::string (*raise)(const QString &file);
};
void PrintTo(const MessageCase &row, std::ostream *out)
{
    *out << row.label;
}

class Message : public testing::TestWithParam<MessageCase> {};

TEST_P(Message, IsRaisedByItsFailureAndLeavesNoTemporary)
{
    const MessageCase &row = GetParam();
    QTemporaryDir dir;
    const QString file = dir.filePath("HISCORE.DAT");
    EXPECT_CHILD_PASSES([&]() -> std::string {
        const std::string message = row.raise(file);
        return message.rfind("SKIP:", 0) == 0 ? message : expectEqual(row.label, message, row.message);
    });
    for (const QString &entry : entriesOf(dir.path()))
        EXPECT_FALSE(entry.contains(".tmp")) << entry.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Messages, Message,
    testing::Values(
        // Another copy made the file while this load waited for the lock, and it was gone again
        // when the load went to read it: here a link that points nowhere.
        MessageCase{"FileNotFound", "File not found",
                    [](const QString &file) {
                        const QString lock = file + ".lock";
                        const int holder =
                            open(QFile::encodeName(lock).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
                        if (holder < 0 || flock(holder, LOCK_EX) != 0)
                            return std::string("cannot hold the lock");
                        std::atomic<bool> done{false};
                        std::string message;
                        std::thread load([&] {
                            HiscoreTable table{};
                            message = messageOf([&] { loadHiscores(file, table, 1.0); });
                            done = true;
                        });
                        // The load waits for the lock once it has a descriptor of the lock file too.
                        while (!done && testsupport::descriptorsOn(lock) < 2)
                            std::this_thread::yield();
                        if (symlink("nowhere", QFile::encodeName(file).constData()) != 0)
                            message = "cannot make the link";
                        close(holder);
                        load.join();
                        return message;
                    }},
        MessageCase{"InvalidFilename", "Invalid filename",
                    [](const QString &file) {
                        HiscoreTable table{};
                        const QString missing = QFileInfo(file).path() + "/missing/HISCORE.DAT";
                        return messageOf([&] { loadHiscores(missing, table, 1.0); });
                    }},
        MessageCase{"TooManyOpenFiles", "Too many open files",
                    [](const QString &file) {
                        writeFile(file, tableBytes(tableOf("Keep", 7)));
                        const rlimit limit{64, 64};
                        if (setrlimit(RLIMIT_NOFILE, &limit) != 0)
                            return std::string("SKIP: cannot lower the descriptor limit");
                        while (open("/dev/null", O_RDONLY) >= 0) {
                        }
                        return entryMessage(file);
                    }},
        MessageCase{"FileAccessDenied", "File access denied",
                    [](const QString &file) {
                        QDir().mkdir(file);
                        return entryMessage(file);
                    }},
        MessageCase{"ReadBeyondEndOfFile", "Read beyond end of file",
                    [](const QString &file) {
                        writeFile(file, tableBytes(tableOf("Cut", 1)).left(31));
                        HiscoreTable table{};
                        return messageOf([&] { loadHiscores(file, table, 1.0); });
                    }},
        // A file size limit is the full disk that needs no root: the write past it fails with EFBIG.
        MessageCase{"DiskFull", "Disk full",
                    [](const QString &file) {
                        signal(SIGXFSZ, SIG_IGN);
                        const rlimit limit{100, 100};
                        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                            return std::string("SKIP: cannot limit the file size");
                        return entryMessage(file);
                    }},
        // A socket cannot be opened as a file (ENXIO), and no message of the table names that.
        MessageCase{"IoErrorWithItsNumber", "I/O error 6",
                    [](const QString &file) {
                        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
                        sockaddr_un address{};
                        address.sun_family = AF_UNIX;
                        const QByteArray path = QFile::encodeName(file);
                        if (fd < 0 || size_t(path.size()) >= sizeof address.sun_path)
                            return std::string("cannot make a socket");
                        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
                        if (bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
                            return std::string("cannot bind the socket");
                        HiscoreTable table{};
                        return messageOf([&] { loadHiscores(file, table, 1.0); });
                    }},
        MessageCase{"LockInUse", "The high-score file is in use by another program; try again",
                    [](const QString &file) {
                        const int holder = open(QFile::encodeName(file + ".lock").constData(),
                                                O_RDWR | O_CREAT | O_CLOEXEC, 0644);
                        if (holder < 0 || flock(holder, LOCK_EX) != 0)
                            return std::string("cannot hold the lock");
                        return entryMessage(file, std::chrono::milliseconds(10));
                    }}),
    [](const testing::TestParamInfo<MessageCase> &info) { return info.param.label; });

} // namespace
