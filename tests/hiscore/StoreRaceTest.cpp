// Two real processes enter totals into one score file at once, one of them killed at random points:
// no stored entry is lost, the file is always five whole records, and no temporary stays.
#include "HiscoreTestSupport.h"
#include "hiscore/HiscoreFile.h"

#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <iostream>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

using namespace hiscore;
using namespace hiscore::test;

namespace {

// One run of the store driver, its report read line by line as it comes.
class Driver {
public:
    Driver(const QString &file, const QByteArray &tag, int lane, int first, int count, unsigned seed, bool named)
    {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        const QByteArray path = QFile::encodeName(file);
        const std::vector<std::string> args{MIRELO_STORE_DRIVER, path.toStdString(), tag.toStdString(),
                                            std::to_string(lane), std::to_string(first), std::to_string(count),
                                            std::to_string(seed), named ? "named" : "anonymous"};
        std::vector<char *> argv;
        for (const std::string &arg : args)
            argv.push_back(const_cast<char *>(arg.c_str()));
        argv.push_back(nullptr);
        if (posix_spawn(&m_pid, MIRELO_STORE_DRIVER, &actions, nullptr, argv.data(), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        m_fd = fds[0];
    }
    ~Driver()
    {
        if (m_pid > 0 && !m_ended) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_fd >= 0)
            close(m_fd);
    }
    Driver(const Driver &) = delete;
    Driver &operator=(const Driver &) = delete;

    bool started() const { return m_pid > 0; }

    // Reads what has come, waiting up to timeoutMs for more; false once the pipe is closed.
    bool read(int timeoutMs)
    {
        pollfd p{m_fd, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0)
            return true;
        char buffer[4096];
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        m_pending.append(buffer, n);
        qsizetype newline;
        while ((newline = m_pending.indexOf('\n')) >= 0) {
            lines.push_back(QString::fromUtf8(m_pending.left(newline)));
            m_pending.remove(0, newline + 1);
        }
        return true;
    }
    void readToTheEnd()
    {
        while (read(10000)) {
        }
    }
    // Waits for the line "ready": the driver has loaded the table and starts storing.
    bool waitReady()
    {
        while (std::find(lines.begin(), lines.end(), QStringLiteral("ready")) == lines.end())
            if (!read(10000))
                return false;
        return true;
    }
    int wait()
    {
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_ended = true;
        return status;
    }
    void killNow()
    {
        kill(m_pid, SIGKILL);
        wait();
        readToTheEnd();
    }

    std::vector<QString> lines;

private:
    pid_t m_pid = -1;
    int m_fd = -1;
    bool m_ended = false;
    QByteArray m_pending;
};

struct Entry {
    QString name;
    int total;
};

// What the drivers said: entries stored with a place, entries that found none, tries without an
// outcome (cut by a kill), and any error.
struct Reports {
    std::vector<Entry> stored, refused, unknown;
    QStringList errors;
    int tries = 0;

    void add(const std::vector<QString> &lines)
    {
        static const QRegularExpression outcome(QStringLiteral("^(try|done|error) (\\S+) (\\d+) ?(.*)$"));
        QMap<QString, int> open;
        for (const QString &line : lines) {
            const auto m = outcome.match(line);
            if (!m.hasMatch()) {
                if (line != QStringLiteral("ready"))
                    errors << line;
                continue;
            }
            const Entry entry{m.captured(2), m.captured(3).toInt()};
            if (m.captured(1) == QStringLiteral("try")) {
                ++tries;
                open.insert(entry.name, entry.total);
            } else {
                open.remove(entry.name);
                if (m.captured(1) == QStringLiteral("error"))
                    errors << line;
                else
                    (m.captured(4) == QStringLiteral("0") ? refused : stored).push_back(entry);
            }
        }
        for (auto it = open.begin(); it != open.end(); ++it)
            unknown.push_back({it.key(), it.value()});
    }
};

// A file as it may be seen at any moment: 160 bytes, scores in order, each name one of the
// defaults or a driver's name that matches its total's lane. Empty when it is whole.
std::string brokenFile(const QByteArray &bytes)
{
    if (bytes.size() != kFileSize)
        return std::to_string(bytes.size()) + " bytes";
    const HiscoreTable table = tableFromBytes(bytes);
    for (int place = 0; place < kPlaces; ++place) {
        if (place > 0 && score(table[place]) > score(table[place - 1]))
            return "scores out of order at place " + std::to_string(place + 1);
        const QString name = nameText(table[place]);
        if (name != QStringLiteral("Mirelo") && !QRegularExpression(QStringLiteral("^[A-Z]\\d*-\\d+$")).match(name).hasMatch())
            return "a name that no store wrote: " + name.toStdString();
    }
    return {};
}

// The checks on the final table against every report: in order, every stored entry that beats the
// fifth score present, every refused entry at most the fifth score, and nothing else in it.
struct Verdict {
    int expected = 0, found = 0;
    std::string failures;
};

Verdict judge(const HiscoreTable &final, const Reports &reports)
{
    Verdict v;
    v.failures = brokenFile(tableBytes(final));
    const int fifth = score(final[kPlaces - 1]);
    QStringList names;
    for (const THiscore &record : final)
        names << nameText(record);

    // The five best of everything that reached the file, the defaults included, are the table.
    std::vector<Entry> reached(kPlaces, Entry{QStringLiteral("Mirelo"), 1000});
    reached.insert(reached.end(), reports.stored.begin(), reports.stored.end());
    for (const Entry &e : reports.unknown)
        if (names.contains(e.name))
            reached.push_back(e);
    std::stable_sort(reached.begin(), reached.end(), [](const Entry &x, const Entry &y) { return x.total > y.total; });
    for (int place = 0; place < kPlaces; ++place) {
        v.expected += 1;
        v.found += names.contains(reached[size_t(place)].name);
        if (score(final[place]) != reached[size_t(place)].total)
            v.failures += " place " + std::to_string(place + 1) + " holds " + std::to_string(score(final[place]))
                          + ", the five best say " + std::to_string(reached[size_t(place)].total);
    }
    for (const Entry &e : reports.stored)
        if (e.total > fifth && !names.contains(e.name))
            v.failures += " lost: " + e.name.toStdString();
    for (const Entry &e : reports.refused)
        if (e.total > fifth)
            v.failures += " refused although it beats the table: " + e.name.toStdString();
    QStringList known{QStringLiteral("Mirelo")};
    for (const auto *list : {&reports.stored, &reports.unknown})
        for (const Entry &e : *list)
            known << e.name;
    for (const QString &name : names)
        if (!known.contains(name) || (name != QStringLiteral("Mirelo") && names.count(name) > 1))
            v.failures += " unexpected in the table: " + name.toStdString();
    if (!reports.errors.isEmpty())
        v.failures += " driver errors: " + reports.errors.join(QStringLiteral("; ")).toStdString();
    return v;
}

class StoreRace : public testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        HiscoreTable table{};
        loadHiscores(file(), table, 39395.5);
    }
    QString file() const { return m_dir.filePath("HISCORE.DAT"); }
    bool named() const { return GetParam(); }

    // Reads the file as a third copy of the game would, between the drivers' stores.
    void lookAtTheFile()
    {
        ++m_looks;
        const std::string broken = brokenFile(readFile(file()));
        if (!broken.empty() && m_firstBroken.empty())
            m_firstBroken = broken;
    }
    int temporaries() const { return int(entriesOf(m_dir.path()).size()) - 2; }

    QTemporaryDir m_dir;
    int m_looks = 0;
    std::string m_firstBroken;
};

TEST_P(StoreRace, TwoCopiesEnteringAtOnceLoseNoEntry)
{
    constexpr int kCount = 150;
    Driver a(file(), "A", 1, 0, kCount, 1, named());
    Driver b(file(), "B", 2, 0, kCount, 2, named());
    ASSERT_TRUE(a.started() && b.started());
    bool aOpen = true, bOpen = true;
    while (aOpen || bOpen) {
        if (aOpen)
            aOpen = a.read(1);
        if (bOpen)
            bOpen = b.read(1);
        lookAtTheFile();
    }
    EXPECT_EQ(a.wait(), 0);
    EXPECT_EQ(b.wait(), 0);

    Reports reports;
    reports.add(a.lines);
    reports.add(b.lines);
    EXPECT_TRUE(reports.unknown.empty());
    const HiscoreTable final = tableFromBytes(readFile(file()));
    const Verdict v = judge(final, reports);
    EXPECT_EQ(v.failures, "");
    EXPECT_EQ(m_firstBroken, "") << "seen in " << m_looks << " looks at the file";
    EXPECT_EQ(temporaries(), 0);
    std::cout << "two copies: " << reports.tries << " stores tried, " << reports.stored.size() << " stored, "
              << reports.refused.size() << " refused; entries expected " << v.expected << ", found " << v.found
              << "; " << m_looks << " looks at the file, all whole; temporaries left " << temporaries() << "\n";
}

TEST_P(StoreRace, ACopyKilledAtRandomPointsLosesNoEntryOfTheOther)
{
    constexpr int kSurvivorCount = 300;
    constexpr int kMostKills = 30;
    std::mt19937 random(20261216);
    Driver survivor(file(), "S", 1, 0, kSurvivorCount, 3, named());
    ASSERT_TRUE(survivor.started());
    Reports reports;
    int kills = 0, temporariesAfterKills = 0;
    bool running = true;
    while (running && kills < kMostKills) {
        // The victim starts near the survivor's totals, so that its entries compete with them.
        const int progress = int(survivor.lines.size()) / 2;
        Driver victim(file(), "V" + QByteArray::number(kills), 2, progress, 1000, unsigned(100 + kills), named());
        ASSERT_TRUE(victim.started());
        ASSERT_TRUE(victim.waitReady());
        const auto until = std::chrono::steady_clock::now()
                           + std::chrono::microseconds(std::uniform_int_distribution<int>(0, 40000)(random));
        while (running && std::chrono::steady_clock::now() < until) {
            running = survivor.read(0);
            lookAtTheFile();
        }
        victim.killNow();
        ++kills;
        reports.add(victim.lines);
        temporariesAfterKills += temporaries();
        lookAtTheFile();
    }
    survivor.readToTheEnd();
    EXPECT_EQ(survivor.wait(), 0);
    reports.add(survivor.lines);
    ASSERT_GT(kills, 0);

    // The next store of any copy clears what a kill left between link and rename.
    Driver next(file(), "N", 3, kSurvivorCount, 1, 4, named());
    next.readToTheEnd();
    EXPECT_EQ(next.wait(), 0);
    reports.add(next.lines);

    const HiscoreTable final = tableFromBytes(readFile(file()));
    const Verdict v = judge(final, reports);
    EXPECT_EQ(v.failures, "");
    EXPECT_EQ(m_firstBroken, "") << "seen in " << m_looks << " looks at the file";
    EXPECT_EQ(temporaries(), 0) << entriesOf(m_dir.path()).join(' ').toStdString();
    std::cout << "one copy killed: " << reports.tries << " stores tried, " << reports.stored.size() << " stored, "
              << reports.unknown.size() << " cut by a kill; entries expected " << v.expected << ", found " << v.found
              << "; " << kills << " kills, " << temporariesAfterKills << " temporaries seen after a kill, "
              << temporaries() << " left\n";
}

INSTANTIATE_TEST_SUITE_P(Temporaries, StoreRace, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool> &info) { return info.param ? "Named" : "Anonymous"; });

} // namespace
