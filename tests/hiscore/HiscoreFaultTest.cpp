// Faults of the disk and of the player's protection, made real: a read-only file, a full disk,
// a store killed half-way, no descriptors left.
#include "HiscoreTestSupport.h"
#include "hiscore/AtomicFile.h"
#include "hiscore/HiscoreFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <iostream>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace hiscore;
using namespace hiscore::test;

namespace {

HiscoreTable tableOf(const char *name, quint16 total)
{
    HiscoreTable table{};
    for (THiscore &record : table) {
        setName(record, QString::fromLatin1(name));
        setScore(record, total);
        setDate(record, 39395.5);
    }
    return table;
}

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
        report += expectEqual("store", messageOf([&] { storeHiscores(file, tableOf("New", 1)); }),
                              "File access denied");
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
        report += expectEqual("store", messageOf([&] { storeHiscores(file, tableOf("New", 20)); }), "<no error>");
        report += expectEqual("file", readFile(file), tableBytes(tableOf("New", 20)));
        // Nothing to overwrite, and no room to create: the creating branch fails.
        HiscoreTable table{};
        report += expectEqual("create", messageOf([&] { loadHiscores(emptyDir + "/HISCORE.DAT", table, 1.0); }),
                              "File access denied");
        return report;
    });
    EXPECT_EQ(entriesOf(dir), QStringList{"HISCORE.DAT"});
    EXPECT_EQ(entriesOf(emptyDir), QStringList{});
}

// In a child: a 32 KiB tmpfs on dir, in a mount namespace of the child's own, which takes the
// mount away with it. Returns a "SKIP:" text where the sandbox allows no such mount.
std::string mountSmallDisk(const QString &dir)
{
    if (geteuid() != 0)
        return "SKIP: a tiny tmpfs needs root";
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return "SKIP: no private mount namespace in this sandbox";
    if (mount("tmpfs", QFile::encodeName(dir).constData(), "tmpfs", 0, "size=32k") != 0)
        return "SKIP: cannot mount a tmpfs in this sandbox";
    return {};
}

// A directory that a child process sees as a 32 KiB disk; body gets the score file's path in it.
struct SmallDisk {
    SmallDisk() { QDir().mkdir(dir); }
    std::function<std::string()> run(std::function<std::string(const QString &file)> body) const
    {
        return [this, body] {
            if (std::string skip = mountSmallDisk(dir); !skip.empty())
                return skip;
            return body(dir + "/HISCORE.DAT");
        };
    }
    QTemporaryDir base;
    const QString dir = base.filePath("small");
};

void fillTheDisk(const QString &dir)
{
    const int filler = open(QFile::encodeName(dir + "/filler").constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    const QByteArray block(4096, 'f');
    while (write(filler, block.constData(), block.size()) > 0) {
    }
    while (write(filler, "f", 1) > 0) {
    }
    close(filler);
}

TEST(HiscoreFaults, FullDiskStoreSaysDiskFullAndKeepsTheOldFile)
{
    const SmallDisk disk;
    const QString &dir = disk.dir;
    EXPECT_CHILD_PASSES(disk.run([&](const QString &file) -> std::string {
        std::string report;
        report += expectEqual("first store", messageOf([&] { storeHiscores(file, tableOf("Old", 10)); }), "<no error>");
        const auto fillTheDisk = [&] { ::fillTheDisk(dir); };
        fillTheDisk();

        report += expectEqual("store on a full disk",
                              messageOf([&] { storeHiscores(file, tableOf("New", 20)); }), "Disk full");
        report += expectEqual("old file", readFile(file), tableBytes(tableOf("Old", 10)));
        report += expectEqual("entries", entriesOf(dir).join(' ').toStdString(), "HISCORE.DAT HISCORE.DAT.lock filler");

        // The creating branch on a full disk makes no half file and fills no place.
        unlink(QFile::encodeName(file).constData());
        fillTheDisk();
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
        storeHiscores(file, table);
        const QByteArray old = tableBytes(table);
        fillTheDisk(dir);
        std::string report;
        HiscoreTable shown = table;
        report += expectEqual("full", messageOf([&] { storeEntry(file, shown, "Ida", 4500, 2.0); }), "Disk full");
        report += expectEqual("table after the failure", tableBytes(shown), old);
        report += expectEqual("file after the failure", readFile(file), old);

        unlink(QFile::encodeName(dir + "/filler").constData());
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
// system that has none: the file is always the old or the new table, and the next store removes
// whatever temporary a kill left.
class KilledStore : public testing::TestWithParam<bool> {
protected:
    void TearDown() override { setNamedTemporariesOnly(false); }
};

TEST_P(KilledStore, LeavesTheOldOrTheNewFileAndNoTemporary)
{
    setNamedTemporariesOnly(GetParam());
    QTemporaryDir dir;
    const QString file = dir.filePath("HISCORE.DAT");
    const QByteArray first = tableBytes(tableOf("First", 1));
    const QByteArray second = tableBytes(tableOf("Second", 2));
    storeHiscores(file, tableOf("First", 1));
    int changes = 0;
    int temporariesAfterKills = 0;
    QByteArray last = first;
    for (int round = 0; round < 120; ++round) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            try {
                for (int i = 0;; ++i)
                    storeHiscores(file, i % 2 ? tableOf("First", 1) : tableOf("Second", 2));
            } catch (...) {
                _exit(1);
            }
        }
        usleep(useconds_t((round * 7919) % 20000));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the storing child failed, status " << status;
        const QByteArray now = readFile(file);
        ASSERT_TRUE(now == first || now == second) << "round " << round << ": " << now.size() << " bytes "
                                                   << now.toHex(' ').constData();
        changes += now != last;
        last = now;
        temporariesAfterKills += int(entriesOf(dir.path()).size()) - 2;
    }
    // Without a single finished store the rounds would prove nothing.
    EXPECT_GT(changes, 0);
    storeHiscores(file, tableOf("Last", 3));
    EXPECT_EQ(entriesOf(dir.path()), (QStringList{"HISCORE.DAT", "HISCORE.DAT.lock"}));
    RecordProperty("temporariesAfterKills", temporariesAfterKills);
    std::cout << "120 kills, " << temporariesAfterKills << " temporaries seen after a kill, 0 after the next store\n";
}

INSTANTIATE_TEST_SUITE_P(Temporaries, KilledStore, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool> &info) { return info.param ? "Named" : "Anonymous"; });

TEST(HiscoreFaults, NoDescriptorLeftSaysTooManyOpenFiles)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("HISCORE.DAT");
    const QByteArray original = tableBytes(tableOf("Keep", 7));
    writeFile(file, original);
    EXPECT_CHILD_PASSES([&] {
        const rlimit limit{64, 64};
        if (setrlimit(RLIMIT_NOFILE, &limit) != 0)
            return std::string("SKIP: cannot lower the descriptor limit");
        while (open("/dev/null", O_RDONLY) >= 0) {
        }
        HiscoreTable table{};
        std::string report;
        report += expectEqual("load", messageOf([&] { loadHiscores(file, table, 1.0); }), "Too many open files");
        report += expectEqual("store", messageOf([&] { storeHiscores(file, tableOf("New", 1)); }), "Too many open files");
        return report;
    });
    EXPECT_EQ(readFile(file), original);
    EXPECT_EQ(entriesOf(dir.path()), QStringList{"HISCORE.DAT"});
}

} // namespace
