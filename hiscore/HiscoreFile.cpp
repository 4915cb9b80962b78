// The file work behind HiscoreFile: the load with its creating branch, and the new entry as one
// read-modify-write under the lock.
#include "hiscore/HiscoreFile.h"

#include "hiscore/AtomicFile.h"
#include "hiscore/HiscoreEntry.h"

#include <QFile>

#include <cerrno>
#include <span>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hiscore {

namespace {

std::span<const char> bytesOf(const HiscoreTable &table)
{
    return {reinterpret_cast<const char *>(table.data()), sizeof table};
}

// The score file's messages for a write that failed; nothing for one that did not.
void raiseOnFailure(const WriteOutcome &outcome)
{
    if (outcome.error)
        raiseIoError(outcome.error, outcome.action());
}

QByteArray linkTarget(const QByteArray &name)
{
    QByteArray target;
    if (const int e = followLinks(name, target))
        raiseIoError(e);
    return target;
}

// Opens the file for a load, as writable when it may be written; closed with errno ENOENT when it
// is missing. O_NONBLOCK keeps a FIFO of that name from hanging the game; it means nothing to a file.
FileDescriptor openForReading(const QByteArray &name, bool &readOnly)
{
    constexpr int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    readOnly = false;
    FileDescriptor fd(::open(name.constData(), O_RDWR | flags));
    if (!fd.isOpen() && isAccessError(errno) && errno != EISDIR) {
        // The player's protection keeps the file from being written, not from being shown.
        fd = FileDescriptor(::open(name.constData(), O_RDONLY | flags));
        readOnly = fd.isOpen();
    }
    if (!fd.isOpen()) {
        if (errno != ENOENT)
            raiseIoError(errno);
        return fd;
    }
    struct stat st;
    if (::fstat(fd.get(), &st) != 0)
        raiseIoError(errno);
    if (!S_ISREG(st.st_mode))
        raiseIoError(EACCES);
    return fd;
}

// Reads the five records straight into their places, in one read where the file allows, and
// closes the file: a short file leaves the bytes that came over the old ones and the rest untouched.
void readRecords(FileDescriptor fd, HiscoreTable &table)
{
    auto *into = reinterpret_cast<char *>(table.data());
    size_t got = 0;
    while (got < sizeof table) {
        const ssize_t n = ::read(fd.get(), into + got, sizeof table - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            raiseIoError(errno);
        if (n == 0)
            raiseReadBeyondEnd();
        got += size_t(n);
    }
    if (const int e = fd.close())
        raiseIoError(e);
}

// The whole table on disk into table; false, with table as it was, for a missing or short file.
bool readWholeTable(const QByteArray &name, HiscoreTable &table)
{
    bool readOnly;
    FileDescriptor fd = openForReading(name, readOnly);
    if (!fd.isOpen())
        return false;
    HiscoreTable onDisk = table;
    try {
        readRecords(std::move(fd), onDisk);
    } catch (const EInOutError &e) {
        if (e.ErrorCode == kReadBeyondEndCode)
            return false;
        throw;
    }
    table = onDisk;
    return true;
}

// Makes the missing file with five copies of fallback, one record a write, each copied into its
// place in table once it reached the file. False when another copy of the game made it first.
bool createWithDefaults(const QByteArray &target, const THiscore &fallback, HiscoreTable &table)
{
    const auto record = std::span<const char>(reinterpret_cast<const char *>(&fallback), sizeof fallback);
    const WriteOutcome made = writeNewFile(target, [&](int fd) {
        for (int place = 0; place < kPlaces; ++place) {
            if (const int e = writeAll(fd, record))
                return e;
            table[place] = fallback;
        }
        return 0;
    });
    if (made.appeared())
        return false;
    raiseOnFailure(made);
    return true;
}

// The store's steps once the lock is held: the player's protection is checked on the file itself,
// then the file is replaced, or overwritten where it stands when the directory takes no new name.
void storeLocked(const QByteArray &target, const HiscoreTable &table)
{
    struct stat old;
    if (::stat(target.constData(), &old) != 0) {
        if (errno != ENOENT)
            raiseIoError(errno);
        raiseOnFailure(replaceFile(target, bytesOf(table), nullptr));
        return;
    }
    if (S_ISDIR(old.st_mode))
        raiseIoError(EISDIR);
    if (!S_ISREG(old.st_mode))
        raiseIoError(EACCES);
    // The player's own protection of the file wins over the rename, which would get past it.
    FileDescriptor fd(::open(target.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
    if (!fd.isOpen())
        raiseIoError(errno);
    const WriteOutcome replaced = replaceFile(target, bytesOf(table), &old);
    if (replaced.step == WriteOutcome::Open && isAccessError(replaced.error)) {
        if (const int e = overwriteInPlace(std::move(fd), bytesOf(table), old.st_size))
            raiseIoError(e);
        return;
    }
    raiseOnFailure(replaced);
}

} // namespace

QByteArray tableBytes(const HiscoreTable &table)
{
    const std::span<const char> bytes = bytesOf(table);
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

LoadOutcome loadHiscores(const QString &path, HiscoreTable &table, double now, MissingFile missing)
{
    const THiscore fallback = defaultRecord(now);
    const QByteArray name = QFile::encodeName(path);

    bool readOnly;
    FileDescriptor fd = openForReading(name, readOnly);
    if (!fd.isOpen() && missing == MissingFile::Leave)
        return LoadOutcome::Missing;
    if (!fd.isOpen()) {
        // Only a missing file is made anew: any other failure would destroy a file we may not have read.
        const QByteArray target = linkTarget(name);
        const HiscoreLock lock(target);
        removeStaleTemporaries(target);
        if (createWithDefaults(target, fallback, table))
            return LoadOutcome::CreatedWithDefaults;
        // Another copy of the game made it first: its table is the one to show.
        fd = openForReading(name, readOnly);
        if (!fd.isOpen())
            raiseIoError(ENOENT);
    }
    readRecords(std::move(fd), table);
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
    const QByteArray target = linkTarget(QFile::encodeName(path));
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
