// The file work behind HiscoreFile: the load with its creating branch and the atomic store.
#include "hiscore/HiscoreFile.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace hiscore {

namespace {

[[noreturn]] void raise(int errorNumber)
{
    throw ioError(errorNumber);
}

[[noreturn]] void raiseDiskFull()
{
    throw EInOutError(QStringLiteral("Disk full"), kDiskFullCode);
}

bool isAccessError(int e)
{
    return e == EACCES || e == EPERM || e == EROFS || e == EISDIR || e == ETXTBSY;
}

// Writes all bytes or returns the errno; a write that makes no progress counts as a full disk.
int writeAll(int fd, const char *data, size_t size, off_t offset = -1)
{
    while (size > 0) {
        const ssize_t n = offset < 0 ? ::write(fd, data, size) : ::pwrite(fd, data, size, offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return ENOSPC;
        data += n;
        size -= size_t(n);
        if (offset >= 0)
            offset += n;
    }
    return 0;
}

[[noreturn]] void raiseWriteError(int e)
{
    if (e == ENOSPC || e == EDQUOT)
        raiseDiskFull();
    raise(e);
}

// Data reaches the disk before the rename makes it the score file.
int syncFile(int fd)
{
    if (::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP)
        return 0;
    return errno;
}

int closeFile(int fd)
{
    // Linux frees the descriptor even when close is interrupted.
    if (::close(fd) == 0 || errno == EINTR)
        return 0;
    return errno;
}

void syncDirectory(const QByteArray &directory)
{
    const int fd = ::open(directory.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd); // the rename is already done; a directory that cannot sync is no failure
        ::close(fd);
    }
}

QByteArray directoryOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

// Where a store really goes: through a symbolic link to the file it names, so the link survives.
QByteArray resolveTarget(const QByteArray &path)
{
    struct stat st;
    if (::lstat(path.constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(path.constData(), resolved))
            return QByteArray(resolved);
    }
    return path;
}

int openTempBeside(const QByteArray &target, QByteArray &tempPath)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        tempPath = target + ".tmp" + QByteArray::number(QRandomGenerator::global()->generate(), 16);
        const int fd = ::open(tempPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Five records, one write each, with a report after every record that reached the file.
int writeRecords(int fd, const char *data, const std::function<void(int)> &written, bool inPlace)
{
    for (int place = 0; place < kPlaces; ++place) {
        const off_t offset = inPlace ? off_t(place) * kRecordSize : -1;
        if (const int e = writeAll(fd, data + place * kRecordSize, kRecordSize, offset))
            return e;
        if (written)
            written(place);
    }
    return 0;
}

// Replaces (or, with mustNotExist, creates) the file at path with the 160 bytes, such that the
// file is either the old one or the whole new one, whatever fails or wherever the process dies.
void writeFileSafely(const QString &path, const char *data, bool mustNotExist,
                     const std::function<void(int)> &written = {})
{
    const QByteArray target = resolveTarget(QFile::encodeName(path));

    struct stat old;
    const bool exists = ::stat(target.constData(), &old) == 0;
    if (!exists && errno != ENOENT)
        raise(errno);
    int oldFd = -1;
    if (exists) {
        if (mustNotExist)
            raise(EEXIST);
        if (S_ISDIR(old.st_mode))
            raise(EISDIR);
        if (!S_ISREG(old.st_mode))
            raise(EACCES);
        // The player's own protection of the file wins over the rename, which would get past it.
        oldFd = ::open(target.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (oldFd < 0)
            raise(errno);
    }

    QByteArray tempPath;
    const int fd = openTempBeside(target, tempPath);
    if (fd < 0) {
        const int e = errno;
        if (oldFd >= 0 && isAccessError(e)) {
            // A writable file in a directory the player cannot add to: write it where it stands.
            int failure = writeRecords(oldFd, data, written, true);
            if (!failure && old.st_size > kFileSize && ::ftruncate(oldFd, kFileSize) != 0)
                failure = errno;
            if (!failure)
                failure = syncFile(oldFd);
            const int closed = closeFile(oldFd);
            if (failure || closed)
                raiseWriteError(failure ? failure : closed);
            return;
        }
        if (oldFd >= 0)
            ::close(oldFd);
        // The file is known to be missing here, so a missing entry is the directory.
        if (e == ENOENT)
            throw EInOutError(QStringLiteral("Invalid filename"), e);
        raise(e);
    }
    if (oldFd >= 0)
        ::close(oldFd);

    auto fail = [&](int e, bool open) {
        if (open)
            ::close(fd);
        ::unlink(tempPath.constData());
        raiseWriteError(e);
    };
    if (exists) {
        if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
            // Only root or a member of the group can keep them; the bits below matter more.
        }
        if (::fchmod(fd, old.st_mode & 07777) != 0)
            fail(errno, true);
    }
    if (const int e = writeRecords(fd, data, written, false))
        fail(e, true);
    if (const int e = syncFile(fd))
        fail(e, true);
    if (const int e = closeFile(fd))
        fail(e, false);

    int renamed;
    if (mustNotExist) {
        renamed = ::renameat2(AT_FDCWD, tempPath.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE);
        if (renamed != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // A file system without the no-replace rename: a hard link refuses to replace too.
            renamed = ::link(tempPath.constData(), target.constData());
            if (renamed == 0)
                ::unlink(tempPath.constData());
        }
    } else {
        renamed = ::rename(tempPath.constData(), target.constData());
    }
    if (renamed != 0)
        fail(errno, false);
    syncDirectory(directoryOf(target));
}

} // namespace

EInOutError ioError(int e)
{
    switch (e) {
    case ENOENT:
        return EInOutError(QStringLiteral("File not found"), e);
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return EInOutError(QStringLiteral("Invalid filename"), e);
    case EMFILE:
    case ENFILE:
        return EInOutError(QStringLiteral("Too many open files"), e);
    case ENOSPC:
    case EDQUOT:
        return EInOutError(QStringLiteral("Disk full"), kDiskFullCode);
    default:
        if (isAccessError(e))
            return EInOutError(QStringLiteral("File access denied"), e);
        return EInOutError(QStringLiteral("I/O error %1").arg(e), e);
    }
}

QByteArray tableBytes(const HiscoreTable &table)
{
    return QByteArray(reinterpret_cast<const char *>(table.data()), kFileSize);
}

LoadOutcome loadHiscores(const QString &path, HiscoreTable &table, double now)
{
    const THiscore fallback = defaultRecord(now);
    const QByteArray name = QFile::encodeName(path);

    // O_NONBLOCK keeps a FIFO of that name from hanging the game; it means nothing to a file.
    const int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        const int e = errno;
        // Only a missing file is made anew: any other failure would destroy a file we may not have read.
        if (e != ENOENT)
            raise(e);
        HiscoreTable defaults;
        defaults.fill(fallback);
        writeFileSafely(path, reinterpret_cast<const char *>(defaults.data()), true,
                        [&](int place) { table[place] = fallback; });
        return LoadOutcome::CreatedWithDefaults;
    }

    struct stat st;
    const int unusable = ::fstat(fd, &st) != 0 ? errno : !S_ISREG(st.st_mode) ? EACCES : 0;
    if (unusable) {
        ::close(fd);
        raise(unusable);
    }
    for (int place = 0; place < kPlaces; ++place) {
        // Straight into the place: a short record keeps the bytes that came over the old ones.
        auto *into = reinterpret_cast<char *>(&table[place]);
        size_t got = 0;
        while (got < size_t(kRecordSize)) {
            const ssize_t n = ::read(fd, into + got, size_t(kRecordSize) - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                const int e = errno;
                ::close(fd);
                raise(e);
            }
            if (n == 0) {
                ::close(fd);
                throw EInOutError(QStringLiteral("Read beyond end of file"), kReadBeyondEndCode);
            }
            got += size_t(n);
        }
    }
    if (const int e = closeFile(fd))
        raise(e);
    return LoadOutcome::ReadFromFile;
}

void storeHiscores(const QString &path, const HiscoreTable &table)
{
    writeFileSafely(path, reinterpret_cast<const char *>(table.data()), false);
}

} // namespace hiscore
