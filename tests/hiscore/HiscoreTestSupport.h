// Helpers of the high-score tests: hand-spelled record bytes, files, and runs in a forked child.
#pragma once

#include "hiscore/THiscore.h"
#include "support/TestFiles.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <sys/types.h>

// Lets GoogleTest print QString values as text in its failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace hiscore::test {

// A record spelled out byte by byte: the length byte, the characters padded to 20 with pad,
// the filler, then score and date as hex byte strings ("e8 03").
QByteArray recordBytes(int lengthByte, const QByteArray &chars, const char *scoreHex, const char *dateHex,
                       char filler = 0, char pad = 0);

HiscoreTable tableFromBytes(const QByteArray &bytes);
using testsupport::readFile;
using testsupport::writeFile;
QStringList entriesOf(const QString &directory);

// A table of the given names and scores from the first place down, each dated date; the places
// left over stay zero.
struct Entry {
    const char *name; // Latin-1
    quint16 score;
};
inline constexpr double kTableDate = 39395.5; // 2007-11-09 12:00
HiscoreTable tableOf(std::initializer_list<Entry> entries, double date = kTableDate);
// Five alike.
HiscoreTable tableOf(const char *name, quint16 score);

// Runs body in a forked child and returns what it reports: empty when it passed, a failure
// text, or a text starting with "SKIP:" when the child could not set its scene up.
std::string runInChild(const std::function<std::string()> &body);

// Runs work(0), work(1), ... in a forked child and, once finishedFirst rounds are over, kills it with
// SIGKILL after the given time: a random point of the writes, for the tests that kill a write there.
// False when the child ended by itself (work threw) before that.
bool killWhileRepeating(const std::function<void(int round)> &work, int finishedFirst, useconds_t after);

// In a child: takes the identity of the unprivileged user "nobody" when running as root.
// Returns a "SKIP:" text when no unprivileged identity can be had.
std::string dropPrivileges();
inline constexpr unsigned kNobody = 65534;

#define EXPECT_CHILD_PASSES(...)                                                                   \
    do {                                                                                           \
        const std::string childReport = ::hiscore::test::runInChild(__VA_ARGS__);                       \
        if (childReport.rfind("SKIP:", 0) == 0)                                                    \
            GTEST_SKIP() << childReport;                                                           \
        EXPECT_EQ(childReport, "");                                                                \
    } while (false)

} // namespace hiscore::test
