// Helpers of the high-score tests.
#include "HiscoreTestSupport.h"

#include <QDir>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace hiscore::test {

// The length byte is not checked against the characters, so a test can spell out records that
// contradict themselves, such as length 255 before 20 letters.
QByteArray recordBytes(int lengthByte, const QByteArray &chars, const char *scoreHex, const char *dateHex,
                       char filler, char pad)
{
    QByteArray bytes(1, char(lengthByte));
    // The last argument cuts names longer than kNameMax, so this field keeps its width either way.
    bytes += chars.leftJustified(kNameMax, pad, true);
    bytes += filler;
    bytes += QByteArray::fromHex(scoreHex);
    bytes += QByteArray::fromHex(dateHex);
    // A slip in a hex string, such as a date of seven bytes, would shift every later record, so it
    // ends the run at once.
    if (bytes.size() != kRecordSize)
        qFatal("record fixture of %d bytes", int(bytes.size()));
    return bytes;
}

HiscoreTable tableFromBytes(const QByteArray &bytes)
{
    HiscoreTable table{};
    // Shorter input leaves the rest of the table zero, and bytes beyond kFileSize are ignored.
    std::memcpy(table.data(), bytes.constData(), qMin<qsizetype>(bytes.size(), kFileSize));
    return table;
}

HiscoreTable tableOf(std::initializer_list<Entry> entries, double date)
{
    // The loop below moves a bare pointer forward, so a further entry would be written past the
    // end of the table.
    if (entries.size() > size_t(kPlaces))
        qFatal("a table of %d entries", int(entries.size()));
    HiscoreTable table{};
    THiscore *record = table.data();
    for (const Entry &entry : entries) {
        setName(*record, QString::fromLatin1(entry.name));
        setScore(*record, entry.score);
        setDate(*record, date);
        ++record;
    }
    return table;
}

HiscoreTable tableOf(const char *name, quint16 score)
{
    return tableOf({{name, score}, {name, score}, {name, score}, {name, score}, {name, score}});
}

QStringList entriesOf(const QString &directory)
{
    // Hidden and System also bring in dot files, FIFOs and dangling links, which Qt otherwise
    // leaves out of the list.
    return QDir(directory).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                     QDir::Name);
}

// A failed expectation in the child would stay in the child's memory, so the result travels back
// as text through a pipe.
std::string runInChild(const std::function<std::string()> &body)
{
    int fds[2];
    if (pipe(fds) != 0)
        return "pipe failed";
    const pid_t pid = fork();
    if (pid < 0)
        return "fork failed";
    if (pid == 0) {
        close(fds[0]);
        std::string report;
        try {
            report = body();
        } catch (const std::exception &e) {
            report = std::string("unexpected exception: ") + e.what();
        }
        const char *p = report.data();
        size_t left = report.size();
        // write may take only part of the text, so the loop goes on from where it stopped.
        while (left > 0) {
            const ssize_t n = write(fds[1], p, left);
            if (n <= 0)
                break;
            p += n;
            left -= size_t(n);
        }
        // Skips exit handlers, static destructors and the flushing of output buffers inherited
        // from the parent.
        _exit(0);
    }
    // As long as the parent held this end open, read would never report the end of the data.
    close(fds[1]);
    std::string report;
    char buffer[512];
    ssize_t n;
    // Reads to the end before waiting: a report larger than the pipe would block the child while
    // the parent waited for it.
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
        report.append(buffer, size_t(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        report += " (child ended abnormally, status " + std::to_string(status) + ")";
    return report;
}

bool killWhileRepeating(const std::function<void(int round)> &work, int finishedFirst, useconds_t after)
{
    int done[2];
    if (pipe2(done, O_CLOEXEC) != 0)
        return false;
    const pid_t pid = fork();
    if (pid < 0) {
        close(done[0]);
        close(done[1]);
        return false;
    }
    if (pid == 0) {
        close(done[0]);
        try {
            for (int round = 0;; ++round) {
                work(round);
                // One byte a finished round; a full pipe only holds the child up until the kill.
                (void)!write(done[1], "", 1);
            }
        } catch (const std::exception &e) {
            std::fprintf(stderr, "the child failed: %s\n", e.what());
        }
        // Reached only after work threw; the ordinary exit then makes the final check return
        // false.
        _exit(1);
    }
    // Lets the read below return 0 if the child dies early, instead of waiting forever.
    close(done[1]);
    // However slow the machine, the rounds asked for are over before the clock of the kill starts.
    char byte;
    int finished = 0;
    while (finished < finishedFirst && read(done[0], &byte, 1) == 1)
        ++finished;
    usleep(after);
    kill(pid, SIGKILL);
    // Closed only after the kill, since a write to a pipe without a reader would end the child
    // with SIGPIPE instead.
    close(done[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return finished == finishedFirst && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

std::string dropPrivileges()
{
    if (geteuid() == 0) {
        // The user goes last, because without root the groups could no longer be changed. There is
        // no way back for the process, hence the child.
        if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)
            return "SKIP: cannot become an unprivileged user";
    }
    if (geteuid() == 0)
        return "SKIP: still root";
    return {};
}

} // namespace hiscore::test
