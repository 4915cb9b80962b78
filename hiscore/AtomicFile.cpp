// The steps of an atomic store: a temporary beside the file (anonymous where the file system allows),
// its bytes and sync, then a link or a rename that makes it the file.
#include "hiscore/AtomicFile.h"

#include <QRandomGenerator>

#include <atomic>
#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace hiscore {

int writeAll(int fd, std::span<const char> bytes, off_t offset)
{
    while (!bytes.empty()) {
        const ssize_t n = offset < 0 ? ::write(fd, bytes.data(), bytes.size())
                                     : ::pwrite(fd, bytes.data(), bytes.size(), offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return ENOSPC;
        bytes = bytes.subspan(size_t(n));
        if (offset >= 0)
            offset += n;
    }
    return 0;
}

namespace {

std::atomic<bool> namedTemporariesOnly{false};

// Data reaches the disk before a link or rename makes it the file.
int syncFile(int fd)
{
    if (::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP)
        return 0;
    return errno;
}

void syncDirectory(const QByteArray &directory)
{
    const FileDescriptor fd(::open(directory.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.isOpen())
        ::fsync(fd.get()); // the new name is already there; a directory that cannot sync is no failure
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
// it is linked, so a kill while it is written leaves nothing behind; a named one is removed here
// unless it became the file.
class Temporary {
public:
    explicit Temporary(const QByteArray &target) : m_target(target) {}
    Temporary(const Temporary &) = delete;
    Temporary &operator=(const Temporary &) = delete;
    ~Temporary()
    {
        if (!m_name.isEmpty())
            ::unlink(m_name.constData());
    }

    int open()
    {
        if (!namedTemporariesOnly) {
            FileDescriptor anonymous(::open(directoryOf(m_target).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
            if (!anonymous.isOpen() && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
                return errno;
            // linkat reaches the anonymous file only through /proc.
            if (anonymous.isOpen() && ::access(procPath(anonymous.get()).constData(), F_OK) == 0) {
                m_fd = std::move(anonymous);
                return 0;
            }
        }
        return takeName([this](const QByteArray &name) {
            m_fd = FileDescriptor(::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666));
            return m_fd.isOpen() ? 0 : errno;
        });
    }

    int fd() const { return m_fd.get(); }

    // The owner and permission bits of the file it replaces.
    int keepOwnerAndMode(const struct stat &old)
    {
        if (::fchown(fd(), old.st_uid, old.st_gid) != 0) {
            // Only root or a member of the group can keep them; the bits below matter more.
        }
        return ::fchmod(fd(), old.st_mode & 07777) == 0 ? 0 : errno;
    }

    // Makes the temporary the file at target where there is none; a file that is there stays.
    int linkIn()
    {
        if (m_name.isEmpty())
            return linkTo(m_target); // a link never replaces a name
        if (const int e = m_fd.close())
            return e;
        if (::renameat2(AT_FDCWD, m_name.constData(), AT_FDCWD, m_target.constData(), RENAME_NOREPLACE) == 0) {
            m_name.clear();
            return 0;
        }
        // A file system without the no-replace rename: a hard link refuses to replace too, and the
        // temporary's own name then goes with it.
        if (errno != EINVAL && errno != ENOSYS)
            return errno;
        return ::link(m_name.constData(), m_target.constData()) == 0 ? 0 : errno;
    }

    // Makes the temporary the file at target, over the old one.
    int renameOver()
    {
        // No link replaces a name: an anonymous temporary is linked to a fresh name, then renamed.
        if (m_name.isEmpty())
            if (const int e = takeName([this](const QByteArray &name) { return linkTo(name); }))
                return e;
        if (const int e = m_fd.close())
            return e;
        if (::rename(m_name.constData(), m_target.constData()) != 0)
            return errno;
        m_name.clear();
        return 0;
    }

private:
    // The one way a temporary gets a name: a fresh random one beside the target, given to make
    // (which creates or links it, 0 or the errno), tried again while the name is taken.
    int takeName(const std::function<int(const QByteArray &name)> &make)
    {
        for (int attempt = 0; attempt < 16; ++attempt) {
            const QByteArray name = temporaryName(m_target);
            const int e = make(name);
            if (e == 0)
                m_name = name;
            if (e != EEXIST)
                return e;
        }
        return EEXIST;
    }

    int linkTo(const QByteArray &name)
    {
        if (::linkat(AT_FDCWD, procPath(fd()).constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) != 0)
            return errno;
        return 0;
    }

    QByteArray m_target;
    QByteArray m_name; // empty while the temporary is anonymous or once it is the file
    FileDescriptor m_fd;
};

enum class Publish { LinkIn, RenameOver };

// The temporary, what fill writes into it, its sync, and the step that makes it the file.
WriteOutcome writeThroughTemporary(const QByteArray &target, const std::function<int(Temporary &)> &fill,
                                   Publish publish)
{
    Temporary temporary(target);
    if (const int e = temporary.open())
        return {e, WriteOutcome::Open};
    int e = fill(temporary);
    if (!e)
        e = syncFile(temporary.fd());
    if (e)
        return {e, WriteOutcome::Fill};
    if ((e = publish == Publish::LinkIn ? temporary.linkIn() : temporary.renameOver()))
        return {e, WriteOutcome::Publish};
    syncDirectory(directoryOf(target));
    return {};
}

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

int followLinks(const QByteArray &path, QByteArray &file)
{
    QByteArray current = path;
    // The kernel's own limit on links in a path.
    for (int hop = 0; hop < 40; ++hop) {
        char buffer[PATH_MAX];
        const ssize_t n = ::readlink(current.constData(), buffer, sizeof buffer);
        if (n < 0) {
            // Not a link, or nothing there: this is the file a store writes.
            if (errno != EINVAL && errno != ENOENT)
                return errno;
            file = current;
            return 0;
        }
        if (size_t(n) == sizeof buffer)
            return ENAMETOOLONG;
        const QByteArray link(buffer, n);
        current = link.startsWith('/') || !current.contains('/') ? link : directoryOf(current) + '/' + link;
    }
    return ELOOP;
}

WriteOutcome writeNewFile(const QByteArray &target, const std::function<int(int fd)> &fill)
{
    return writeThroughTemporary(target, [&](Temporary &temporary) { return fill(temporary.fd()); }, Publish::LinkIn);
}

WriteOutcome replaceFile(const QByteArray &target, std::span<const char> bytes, const struct stat *old)
{
    const auto fill = [&](Temporary &temporary) {
        const int e = old ? temporary.keepOwnerAndMode(*old) : 0;
        return e ? e : writeAll(temporary.fd(), bytes);
    };
    return writeThroughTemporary(target, fill, Publish::RenameOver);
}

int overwriteInPlace(FileDescriptor file, std::span<const char> bytes, off_t oldSize)
{
    int failure = writeAll(file.get(), bytes, 0);
    if (!failure && oldSize > off_t(bytes.size()) && ::ftruncate(file.get(), off_t(bytes.size())) != 0)
        failure = errno;
    if (!failure)
        failure = syncFile(file.get());
    const int closed = file.close();
    return failure ? failure : closed;
}

int removeStaleTemporaries(const QByteArray &target)
{
    const QByteArray directory = directoryOf(target);
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray base = slash < 0 ? target : target.mid(slash + 1);
    const std::unique_ptr<DIR, int (*)(DIR *)> dir(::opendir(directory.constData()), ::closedir);
    if (!dir)
        return 0;
    int removed = 0;
    while (const dirent *entry = ::readdir(dir.get())) {
        const QByteArray name(entry->d_name);
        struct stat st;
        if (isTemporaryOf(name, base) && ::fstatat(::dirfd(dir.get()), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISREG(st.st_mode) && ::unlinkat(::dirfd(dir.get()), entry->d_name, 0) == 0)
            ++removed;
    }
    return removed;
}

} // namespace hiscore
