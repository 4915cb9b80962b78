// The steps of an atomic store: a temporary beside the file (anonymous where the file system allows),
// its records and sync, then a link or a rename that makes it the file.
#include "hiscore/AtomicFile.h"

#include "hiscore/FileErrors.h"
#include "hiscore/THiscore.h"

#include <QRandomGenerator>

#include <atomic>
#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace hiscore {

int writeAll(int fd, const char *data, size_t size, off_t offset)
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

namespace {

std::atomic<bool> namedTemporariesOnly{false};

// Five records, one write each, with a report after every record that reached the file.
int writeRecords(int fd, const char *data, const RecordWritten &written, bool inPlace)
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

// Data reaches the disk before a link or rename makes it the score file.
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
        ::fsync(fd); // the new name is already there; a directory that cannot sync is no failure
        ::close(fd);
    }
}

QByteArray procPath(int fd)
{
    return "/proc/self/fd/" + QByteArray::number(fd);
}

// From the system's generator: a process forked from another starts with a copy of its global
// one, and would pick the same names as its parent and siblings.
QByteArray temporaryName(const QByteArray &target)
{
    return target + ".tmp" + QByteArray::number(QRandomGenerator::system()->generate(), 16);
}

bool isTemporaryOf(const QByteArray &entry, const QByteArray &base)
{
    const QByteArray prefix = base + ".tmp";
    if (!entry.startsWith(prefix))
        return false;
    const QByteArray suffix = entry.mid(prefix.size());
    if (suffix.isEmpty() || suffix.size() > 8)
        return false;
    for (const char c : suffix)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

// The new contents before they are the file. An anonymous (O_TMPFILE) temporary has no name until
// it is linked, so a kill while it is written leaves nothing behind.
class Temporary {
public:
    explicit Temporary(const QByteArray &target) : m_target(target) {}
    Temporary(const Temporary &) = delete;
    Temporary &operator=(const Temporary &) = delete;
    ~Temporary() { discard(); }

    int open()
    {
        if (!namedTemporariesOnly) {
            m_fd = ::open(directoryOf(m_target).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
            if (m_fd >= 0) {
                // linkat reaches the anonymous file only through /proc.
                if (::access(procPath(m_fd).constData(), F_OK) == 0)
                    return 0;
                ::close(m_fd);
                m_fd = -1;
            } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
                return errno;
            }
        }
        for (int attempt = 0; attempt < 16; ++attempt) {
            const QByteArray name = temporaryName(m_target);
            m_fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
            if (m_fd >= 0) {
                m_name = name;
                return 0;
            }
            if (errno != EEXIST)
                return errno;
        }
        return EEXIST;
    }

    int fd() const { return m_fd; }

    // The owner and permission bits of the file it replaces.
    int keepOwnerAndMode(const struct stat &old)
    {
        if (::fchown(m_fd, old.st_uid, old.st_gid) != 0) {
            // Only root or a member of the group can keep them; the bits below matter more.
        }
        return ::fchmod(m_fd, old.st_mode & 07777) == 0 ? 0 : errno;
    }

    // Makes the temporary the file at target: over an old one with replace, else only where none is.
    int publish(bool replace)
    {
        if (m_name.isEmpty()) {
            if (!replace)
                return linkHere(m_target);
            // No link replaces a name: link to a fresh name, then rename that over the file.
            int e = EEXIST;
            for (int attempt = 0; attempt < 16 && e == EEXIST; ++attempt) {
                m_name = temporaryName(m_target);
                e = linkHere(m_name);
            }
            if (e) {
                m_name.clear();
                return e;
            }
        } else if (const int e = closeFile(std::exchange(m_fd, -1))) {
            return e;
        }
        int e = 0;
        if (replace) {
            if (::rename(m_name.constData(), m_target.constData()) != 0)
                e = errno;
        } else if (::renameat2(AT_FDCWD, m_name.constData(), AT_FDCWD, m_target.constData(), RENAME_NOREPLACE) != 0) {
            e = errno;
            if (e == EINVAL || e == ENOSYS) {
                // A file system without the no-replace rename: a hard link refuses to replace too.
                e = ::link(m_name.constData(), m_target.constData()) == 0 ? 0 : errno;
                if (!e)
                    ::unlink(m_name.constData());
            }
        }
        if (!e)
            m_name.clear();
        return e;
    }

    void discard()
    {
        if (m_fd >= 0)
            ::close(std::exchange(m_fd, -1));
        if (!m_name.isEmpty())
            ::unlink(std::exchange(m_name, QByteArray()).constData());
    }

private:
    int linkHere(const QByteArray &name)
    {
        if (::linkat(AT_FDCWD, procPath(m_fd).constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) != 0)
            return errno;
        return 0;
    }

    QByteArray m_target;
    QByteArray m_name; // empty while the temporary is anonymous or gone
    int m_fd = -1;
};

} // namespace

void setNamedTemporariesOnly(bool namedOnly)
{
    namedTemporariesOnly = namedOnly;
}

QByteArray directoryOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

QByteArray followLinks(const QByteArray &path)
{
    QByteArray current = path;
    // The kernel's own limit on links in a path.
    for (int hop = 0; hop < 40; ++hop) {
        char buffer[PATH_MAX];
        const ssize_t n = ::readlink(current.constData(), buffer, sizeof buffer);
        if (n < 0) {
            // Not a link, or nothing there: this is the file a store writes.
            if (errno == EINVAL || errno == ENOENT)
                return current;
            raiseIoError(errno);
        }
        if (size_t(n) == sizeof buffer)
            raiseIoError(ENAMETOOLONG);
        const QByteArray link(buffer, n);
        current = link.startsWith('/') || !current.contains('/') ? link : directoryOf(current) + '/' + link;
    }
    raiseIoError(ELOOP);
}

NewFile writeNewFile(const QByteArray &target, const std::function<int(int fd)> &fill)
{
    Temporary temporary(target);
    if (const int e = temporary.open())
        return {e, NewFile::Open};
    int e = fill(temporary.fd());
    if (!e)
        e = syncFile(temporary.fd());
    if (e)
        return {e, NewFile::Fill};
    if ((e = temporary.publish(false)))
        return {e, NewFile::Publish};
    syncDirectory(directoryOf(target));
    return {};
}

int createFile(const QByteArray &target, const char *data, const RecordWritten &written)
{
    const NewFile made = writeNewFile(target, [&](int fd) { return writeRecords(fd, data, written, false); });
    if (!made.error || made.appeared())
        return made.error;
    raiseIoError(made.error, made.step == NewFile::Open ? FileAction::Create : FileAction::Use);
}

int replaceFile(const QByteArray &target, const char *data, const struct stat *old)
{
    Temporary temporary(target);
    if (const int e = temporary.open()) {
        if (old && isAccessError(e))
            return e;
        raiseIoError(e, FileAction::Create);
    }
    int e = old ? temporary.keepOwnerAndMode(*old) : 0;
    if (!e)
        e = writeRecords(temporary.fd(), data, {}, false);
    if (!e)
        e = syncFile(temporary.fd());
    if (!e)
        e = temporary.publish(true);
    if (e)
        raiseIoError(e);
    syncDirectory(directoryOf(target));
    return 0;
}

void overwriteInPlace(int fd, const char *data, off_t oldSize)
{
    int failure = writeRecords(fd, data, {}, true);
    if (!failure && oldSize > kFileSize && ::ftruncate(fd, kFileSize) != 0)
        failure = errno;
    if (!failure)
        failure = syncFile(fd);
    const int closed = closeFile(fd);
    if (failure || closed)
        raiseIoError(failure ? failure : closed);
}

int removeStaleTemporaries(const QByteArray &target)
{
    const QByteArray directory = directoryOf(target);
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray base = slash < 0 ? target : target.mid(slash + 1);
    DIR *dir = ::opendir(directory.constData());
    if (!dir)
        return 0;
    int removed = 0;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        struct stat st;
        if (isTemporaryOf(name, base) && ::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISREG(st.st_mode) && ::unlinkat(::dirfd(dir), entry->d_name, 0) == 0)
            ++removed;
    }
    ::closedir(dir);
    return removed;
}

} // namespace hiscore
