// The player's data directory: where it is, and the one copy of a home table into it, with real files and kills.
#include "HiscoreTestSupport.h"
#include "hiscore/AtomicFile.h"
#include "hiscore/HiscoreFile.h"
#include "hiscore/PlayerDataDirectory.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

using namespace hiscore;
using namespace hiscore::test;
namespace fs = std::filesystem;

namespace {

// Passed to prepareDataDirectory, while the tests below spell the same name out in their paths, so
// a change here has to be made there too.
const char *const kFile = "HISCORE.DAT";

// Gives all kPlaces records the same bytes. Tables built with different names or scores differ, so
// comparing whole files tells which table a test is looking at.
QByteArray table(const char *name, const char *scoreHex)
{
    QByteArray bytes;
    for (int i = 0; i < kPlaces; ++i)
        bytes += recordBytes(int(qstrlen(name)), name, scoreHex, "00 00 00 00 70 3c e3 40");
    return bytes;
}

// EXPECT is used because ASSERT cannot return from a function with a result. If stat fails, the
// zeroed struct makes this return 0, which also fails the callers' comparisons.
mode_t modeOf(const QString &path)
{
    struct stat info {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    // The mask drops the file type but keeps the set-id and sticky bits, so a stray one of those
    // fails the comparison as well.
    return info.st_mode & 07777;
}

TEST(PlayerDataDirectory, FollowsXdgDataHomeOnlyWhenItIsAnAbsolutePath)
{
    // A relative XDG_DATA_HOME counts as unset and HOME decides. When HOME is empty or relative
    // too, the result is an empty path, as in the last two rows.
    const struct {
        const char *xdgDataHome;
        const char *home;
        const char *expected;
    } cases[] = {
        {"/data", "/home/ann", "/data/mirelo"},
        {"/data/", "/home/ann", "/data/mirelo"},
        {nullptr, "/home/ann", "/home/ann/.local/share/mirelo"},
        {"", "/home/ann", "/home/ann/.local/share/mirelo"},
        {"data", "/home/ann", "/home/ann/.local/share/mirelo"},
        {"./data", "/home/ann", "/home/ann/.local/share/mirelo"},
        {"data", "", ""},
        {nullptr, "home/ann", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(playerDataDirectory(c.xdgDataHome, c.home), fs::path(c.expected))
            << "XDG_DATA_HOME=" << (c.xdgDataHome ? c.xdgDataHome : "(unset)") << " HOME=" << c.home;
}

// Each test gets a fresh fixture and so its own temporary tree, deleted with m_base. SetUp makes
// only the home directory, which leaves .local/share/mirelo for prepare() to create.
class PrepareDataDirectory : public testing::Test {
protected:
    QString home() const { return m_base.filePath(QStringLiteral("home")); }
    QString data() const { return m_base.filePath(QStringLiteral("home/.local/share/mirelo")); }
    void prepare() const { prepareDataDirectory(data().toStdString(), home().toStdString(), kFile); }
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(home())); }
    QTemporaryDir m_base;
};

TEST_F(PrepareDataDirectory, CopiesTheHomeTableOnlyIntoADirectoryThatHasNone)
{
    const QByteArray homeTable = table("Home", "e8 03");
    const QByteArray dataTable = table("Data", "d0 07");
    const struct {
        const char *name;
        // nullopt means that no file exists, while an empty QByteArray is a file of zero bytes.
        // The last row depends on that difference.
        std::optional<QByteArray> inHome, inData;
        std::optional<QByteArray> expected;
    } cases[] = {
        {"neither: the game makes its own at start-up", std::nullopt, std::nullopt, std::nullopt},
        {"home only: copied", homeTable, std::nullopt, homeTable},
        {"data only: left alone", std::nullopt, dataTable, dataTable},
        {"both: the data directory's is never overwritten", homeTable, dataTable, dataTable},
        {"an empty data file is still the player's", homeTable, QByteArray(), QByteArray()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one tree, so each clears both places first. Otherwise the home table of
        // "home only" would still be there for "data only".
        QDir(data()).removeRecursively();
        QFile::remove(home() + "/HISCORE.DAT");
        if (c.inHome)
            writeFile(home() + "/HISCORE.DAT", *c.inHome);
        if (c.inData) {
            ASSERT_TRUE(QDir().mkpath(data()));
            writeFile(data() + "/HISCORE.DAT", *c.inData);
        }

        prepare();

        // The directory has to exist afterwards even when there was nothing to copy.
        ASSERT_TRUE(QFileInfo(data()).isDir());
        if (c.expected) {
            EXPECT_EQ(readFile(data() + "/HISCORE.DAT"), *c.expected);
        }
        // The full listing also catches a leftover temporary, and in the "neither" row it is the
        // check that no file was made up.
        EXPECT_EQ(entriesOf(data()), c.expected ? QStringList{"HISCORE.DAT"} : QStringList{});
        if (c.inHome) {
            EXPECT_EQ(readFile(home() + "/HISCORE.DAT"), *c.inHome) << "the home table stays where it was";
        }
    }
}

TEST_F(PrepareDataDirectory, CopiesOnceSoALaterHomeTableDoesNotReplaceTheGamesSince)
{
    writeFile(home() + "/HISCORE.DAT", table("First", "e8 03"));
    prepare();
    // The game has stored a new table in the data directory; an old start from $HOME wrote another.
    writeFile(data() + "/HISCORE.DAT", table("Since", "10 27"));
    writeFile(home() + "/HISCORE.DAT", table("Later", "01 00"));
    // A second copy would put "Later" here, so finding "Since" shows that an existing data file
    // stops it.
    prepare();
    EXPECT_EQ(readFile(data() + "/HISCORE.DAT"), table("Since", "10 27"));
}

TEST_F(PrepareDataDirectory, MakesMissingDirectoriesPrivateAndGivesTheCopyTheUsualMode)
{
    writeFile(home() + "/HISCORE.DAT", table("Home", "e8 03"));
    // With the mask fixed at 022, a file asked for with 0666 ends as 0644 whoever runs the test.
    // The mask belongs to the whole process, so it is put back right after the call.
    const mode_t mask = ::umask(022);
    prepare();
    ::umask(mask);
    // The mask alone would turn 0777 into 0755, so 0700 shows that the parents are made private
    // too, not just the last directory.
    for (const QString &directory : {home() + "/.local", home() + "/.local/share", data()})
        EXPECT_EQ(modeOf(directory), 0700u) << directory.toStdString();
    EXPECT_EQ(modeOf(data() + "/HISCORE.DAT"), 0644u);
}

TEST_F(PrepareDataDirectory, AHomeDirectoryNamedLikeTheFileIsNotCopied)
{
    ASSERT_TRUE(QDir().mkpath(home() + "/HISCORE.DAT"));
    prepare();
    EXPECT_EQ(entriesOf(data()), QStringList{});
}

TEST_F(PrepareDataDirectory, AFileInThePlaceOfTheDirectoryIsReportedWithItsPath)
{
    // The parents exist beforehand, so the only obstacle is the plain file at the last step of the
    // path.
    ASSERT_TRUE(QDir().mkpath(home() + "/.local/share"));
    writeFile(data(), "not a directory");
    try {
        prepare();
        FAIL() << "no error";
    } catch (const std::system_error &error) {
        EXPECT_EQ(error.code(), std::errc::not_a_directory);
        EXPECT_NE(std::string(error.what()).find(data().toStdString()), std::string::npos) << error.what();
    }
    // The file in the way must survive the failed attempt unchanged.
    EXPECT_EQ(readFile(data()), "not a directory");
}

TEST_F(PrepareDataDirectory, AnUnreadableHomeTableFailsAndLeavesNoHalfFile)
{
    writeFile(home() + "/HISCORE.DAT", table("Home", "e8 03"));
    ::chmod(QFile::encodeName(m_base.path()).constData(), 0777);
    ::chmod(QFile::encodeName(home()).constData(), 0777);
    ::chmod(QFile::encodeName(home() + "/HISCORE.DAT").constData(), 0);
    // Root could read the table despite its mode 0, so the copy runs in a child that gives up its
    // privileges. The tree was opened to 0777 so that this child can still reach home and create
    // directories there. An empty string means success.
    EXPECT_CHILD_PASSES([&]() -> std::string {
        if (std::string report = dropPrivileges(); !report.empty())
            return report;
        try {
            prepare();
            return "no error";
        } catch (const std::system_error &error) {
            if (error.code() != std::errc::permission_denied)
                return std::string("unexpected error: ") + error.what();
        }
        const QStringList left = entriesOf(data());
        return left.isEmpty() ? "" : "left in the data directory: " + left.join(' ').toStdString();
    });
}

// The copy killed at every point, with anonymous temporaries and with the named ones of a file
// system that has none: the data directory holds the whole home table or none, no kill leaves an
// anonymous temporary, and the next store removes the named ones.
class KilledCopy : public PrepareDataDirectory, public testing::WithParamInterface<bool> {
protected:
    // The switch outlives a test, and TearDown runs even after a failed ASSERT, so later tests do
    // not inherit it.
    void TearDown() override { setNamedTemporariesOnly(false); }
};

TEST_P(KilledCopy, LeavesTheWholeTableOrNoneAndNoTemporary)
{
    setNamedTemporariesOnly(GetParam());
    const QByteArray homeTable = table("Home", "e8 03");
    writeFile(home() + "/HISCORE.DAT", homeTable);
    const QString copy = data() + "/HISCORE.DAT";
    int copiesSeen = 0;
    int temporariesAfterKills = 0;
    // Odd and even rounds alternate the kill mode, and the delay is spread below 20000: rounds 1,
    // 2 and 3 give 7919, 15838 and 3757. No value repeats within the 120 rounds.
    for (int round = 0; round < 120; ++round) {
        ASSERT_TRUE(killWhileRepeating(
            [&](int) {
                // Without the removal, prepare() would find the table of the previous pass and
                // copy nothing, leaving the kill no copy to interrupt.
                QFile::remove(copy);
                prepare();
            },
            round % 2, useconds_t((round * 7919) % 20000)))
            << "round " << round << ": the copying child failed";
        QStringList left = entriesOf(data());
        // removeAll takes the table out of the list and returns how many it removed, so what
        // remains in left is only strays.
        if (left.removeAll(QStringLiteral("HISCORE.DAT")) > 0) {
            ASSERT_EQ(readFile(copy), homeTable) << "round " << round;
            ++copiesSeen;
        }
        if (!GetParam()) {
            ASSERT_EQ(left, QStringList{}) << "round " << round;
        }
        for (const QString &name : left)
            ASSERT_TRUE(name.startsWith(QStringLiteral("HISCORE.DAT.tmp"))) << name.toStdString();
        temporariesAfterKills += int(left.size());
    }
    // Every other round is killed only after a finished copy: without one the rounds would prove nothing.
    EXPECT_GT(copiesSeen, 0);
    HiscoreTable shown{};
    // The entry is expected in first place whether the last kill left the home table or no file at
    // all. The listing after it allows the lock file but no temporary.
    EXPECT_EQ(storeEntry(copy, shown, "Ida", 5000, 2.0), 1);
    EXPECT_EQ(entriesOf(data()), (QStringList{"HISCORE.DAT", "HISCORE.DAT.lock"}));
    std::cout << "120 kills, " << copiesSeen << " with the copy made, " << temporariesAfterKills
              << " temporaries seen after a kill, 0 after the next store\n";
}

INSTANTIATE_TEST_SUITE_P(Temporaries, KilledCopy, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool> &info) { return info.param ? "Named" : "Anonymous"; });

} // namespace
