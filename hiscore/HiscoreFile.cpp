// The file work behind HiscoreFile: the load with its creating branch, and the new entry as one
// read-modify-write under the lock.
#include "hiscore/HiscoreFile.h"

#include "hiscore/AtomicFile.h"
#include "hiscore/HiscoreEntry.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hiscore {

namespace {

// Opens the file for a load, as writable when it may be written; -1 with errno ENOENT when it is
// missing. O_NONBLOCK keeps a FIFO of that name from hanging the game; it means nothing to a file.
int openForReading(const QByteArray &name, bool &readOnly)
{
    constexpr int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    readOnly = false;
    int fd = ::open(name.constData(), O_RDWR | flags);
    if (fd < 0 && isAccessError(errno) && errno != EISDIR) {
        // The player's protection keeps the file from being written, not from being shown.
        fd = ::open(name.constData(), O_RDONLY | flags);
        readOnly = fd >= 0;
    }
    if (fd < 0 && errno != ENOENT)
        raiseIoError(errno);
    if (fd >= 0) {
        struct stat st;
        const int unusable = ::fstat(fd, &st) != 0 ? errno : !S_ISREG(st.st_mode) ? EACCES : 0;
        if (unusable) {
            ::close(fd);
            raiseIoError(unusable);
        }
    }
    return fd;
}

// Reads the five records straight into their places, in one read where the file allows, and
// closes fd: a short file leaves the bytes that came over the old ones and the rest untouched.
void readRecords(int fd, HiscoreTable &table)
{
    auto *into = reinterpret_cast<char *>(table.data());
    size_t got = 0;
    while (got < sizeof table) {
        const ssize_t n = ::read(fd, into + got, sizeof table - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int e = errno;
            ::close(fd);
            raiseIoError(e);
        }
        if (n == 0) {
            ::close(fd);
            raiseReadBeyondEnd();
        }
        got += size_t(n);
    }
    if (::close(fd) != 0 && errno != EINTR)
        raiseIoError(errno);
}

// The whole table on disk into table; false, with table as it was, for a missing or short file.
bool readWholeTable(const QByteArray &name, HiscoreTable &table)
{
    bool readOnly;
    const int fd = openForReading(name, readOnly);
    if (fd < 0)
        return false;
    HiscoreTable onDisk = table;
    try {
        readRecords(fd, onDisk);
    } catch (const EInOutError &e) {
        if (e.ErrorCode == kReadBeyondEndCode)
            return false;
        throw;
    }
    table = onDisk;
    return true;
}

// The store's steps once the lock is held: the player's protection is checked on the file itself,
// then the file is replaced, or overwritten where it stands when the directory takes no new name.
void storeLocked(const QByteArray &target, const HiscoreTable &table)
{
    const char *data = reinterpret_cast<const char *>(table.data());
    struct stat old;
    if (::stat(target.constData(), &old) != 0) {
        if (errno != ENOENT)
            raiseIoError(errno);
        replaceFile(target, data, nullptr);
        return;
    }
    if (S_ISDIR(old.st_mode))
        raiseIoError(EISDIR);
    if (!S_ISREG(old.st_mode))
        raiseIoError(EACCES);
    // The player's own protection of the file wins over the rename, which would get past it.
    const int fd = ::open(target.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        raiseIoError(errno);
    try {
        if (replaceFile(target, data, &old) == 0) {
            ::close(fd);
            return;
        }
    } catch (...) {
        ::close(fd);
        throw;
    }
    overwriteInPlace(fd, data, old.st_size);
}

} // namespace

QByteArray tableBytes(const HiscoreTable &table)
{
    return QByteArray(reinterpret_cast<const char *>(table.data()), kFileSize);
}

LoadOutcome loadHiscores(const QString &path, HiscoreTable &table, double now, MissingFile missing)
{
    const THiscore fallback = defaultRecord(now);
    const QByteArray name = QFile::encodeName(path);

    bool readOnly;
    int fd = openForReading(name, readOnly);
    if (fd < 0 && missing == MissingFile::Leave)
        return LoadOutcome::Missing;
    if (fd < 0) {
        // Only a missing file is made anew: any other failure would destroy a file we may not have read.
        const QByteArray target = followLinks(name);
        const HiscoreLock lock(target);
        removeStaleTemporaries(target);
        HiscoreTable defaults;
        defaults.fill(fallback);
        if (createFile(target, reinterpret_cast<const char *>(defaults.data()),
                       [&](int place) { table[place] = fallback; })
            == 0)
            return LoadOutcome::CreatedWithDefaults;
        // Another copy of the game made it first: its table is the one to show.
        fd = openForReading(name, readOnly);
        if (fd < 0)
            raiseIoError(ENOENT);
    }
    readRecords(fd, table);
    return readOnly ? LoadOutcome::ReadOnlyFile : LoadOutcome::ReadFromFile;
}

bool readHiscores(const QString &path, HiscoreTable &table)
{
    try {
        return readWholeTable(QFile::encodeName(path), table);
    } catch (const EInOutError &) {
        return false;
    }
}

std::optional<quint8> storeEntry(const QString &path, HiscoreTable &table, const QString &name, quint16 total,
                                 double now, std::chrono::milliseconds patience)
{
    const QByteArray target = followLinks(QFile::encodeName(path));
    const HiscoreLock lock(target, patience);
    removeStaleTemporaries(target);
    HiscoreTable next = table;
    readWholeTable(target, next);
    const std::optional<quint8> place = findPlace(next, total);
    if (!place) {
        table = next;
        return place;
    }
    insertEntry(next, *place, name, total, now);
    storeLocked(target, next);
    // The entry is stored: a read-back that fails must not leave it open for a second insertion.
    try {
        readWholeTable(target, next);
    } catch (const EInOutError &) {
    }
    table = next;
    return place;
}

} // namespace hiscore
