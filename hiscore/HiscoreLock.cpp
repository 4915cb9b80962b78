// Taking the score file's lock: the lock file, its fallbacks, and a bounded wait.
#include "hiscore/HiscoreLock.h"

#include "hiscore/FileErrors.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>

namespace hiscore {

namespace {

FileDescriptor openLockFile(const QByteArray &target)
{
    const QByteArray path = lockFileOf(target);
    FileDescriptor fd(::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666));
    if (fd.isOpen())
        return fd;
    const int e = errno;
    if (!isAccessError(e))
        raiseIoError(e, FileAction::Create);
    // A lock file that another player made, or none and no room for one: flock needs no write access.
    fd = FileDescriptor(::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (!fd.isOpen())
        fd = FileDescriptor(::open(target.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd.isOpen())
        raiseIoError(errno == ENOENT ? e : errno);
    return fd;
}

} // namespace

QByteArray lockFileOf(const QByteArray &target)
{
    return target + ".lock";
}

HiscoreLock::HiscoreLock(const QByteArray &target, std::chrono::milliseconds patience)
    : m_fd(openLockFile(target))
{
    // flock, not fcntl: an fcntl lock would go when the store closes any other descriptor of the
    // table, as it does when the table is locked itself.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (::flock(m_fd.get(), LOCK_EX | LOCK_NB) == 0)
            return;
        const int e = errno;
        if (e == EINTR)
            continue;
        if (e != EWOULDBLOCK) {
            // A file system without locks: the store still runs, as it did before there was a lock.
            if (e == ENOLCK || e == EINVAL || e == EOPNOTSUPP || e == ENOSYS)
                return;
            raiseIoError(e);
        }
        if (std::chrono::steady_clock::now() >= deadline)
            raiseLockBusy(e);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace hiscore
