// A small tmpfs in a private mount namespace.
#include "support/ScratchDisk.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace testsupport {
namespace {

bool namespaceAskedFor = false;
// Empty once the process is in a namespace of its own, else why it is not.
std::string noPrivateNamespace;

QByteArray filler(const QString &dir)
{
    return QFile::encodeName(dir + QStringLiteral("/filler"));
}

bool writeProcFile(const char *path, const std::string &text)
{
    const int fd = open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = write(fd, text.data(), text.size()) == ssize_t(text.size());
    close(fd);
    return written;
}

// An ordinary user gets the mount rights in a user namespace of its own, where it keeps its uid
// and gid, so that the files it makes are its own as they would be outside.
bool enterOwnUserNamespace()
{
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    return unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 && writeProcFile("/proc/self/setgroups", "deny")
        && writeProcFile("/proc/self/uid_map", std::to_string(uid) + ' ' + std::to_string(uid) + " 1\n")
        && writeProcFile("/proc/self/gid_map", std::to_string(gid) + ' ' + std::to_string(gid) + " 1\n");
}

} // namespace

std::string enterPrivateMountNamespace()
{
    namespaceAskedFor = true;
    const bool root = geteuid() == 0;
    const bool entered = root ? unshare(CLONE_NEWNS) == 0 : enterOwnUserNamespace();
    // Private propagation too: a shared root would pass the mounts on to the host.
    if (entered && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0)
        return noPrivateNamespace;
    const int error = errno;
    noPrivateNamespace = std::string(root ? "SKIP: no private mount namespace here (" : "SKIP: no user namespace for an ordinary user here (")
        + std::strerror(error) + ")";
    // The kernel refuses a user namespace inside a chroot, whatever its settings allow.
    if (!root && error == EPERM)
        noPrivateNamespace += ": a chroot, kernel.unprivileged_userns_clone=0 or a seccomp filter forbids it";
    return noPrivateNamespace;
}

ScratchDisk::ScratchDisk(const QString &dir, const char *size) : m_dir(QFile::encodeName(dir))
{
    if (!namespaceAskedFor)
        qFatal("a scratch disk asked for outside a private mount namespace");
    m_skipReason = noPrivateNamespace;
    QDir().mkpath(dir);
    const QByteArray options = QByteArray("size=") + size;
    if (m_skipReason.empty() && mount("tmpfs", m_dir.constData(), "tmpfs", 0, options.constData()) != 0)
        m_skipReason = "SKIP: cannot mount a tmpfs in this sandbox";
}

ScratchDisk::~ScratchDisk()
{
    // The directory is then free to go with the test's temporary one.
    if (m_skipReason.empty())
        umount2(m_dir.constData(), MNT_DETACH);
}

bool ScratchDisk::makeReadOnly()
{
    return m_skipReason.empty() && mount(nullptr, m_dir.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

void fillTheDisk(const QString &dir)
{
    const int fd = open(filler(dir).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    const QByteArray block(4096, 'f');
    while (write(fd, block.constData(), size_t(block.size())) > 0) {
    }
    while (write(fd, "f", 1) > 0) {
    }
    close(fd);
}

void makeRoom(const QString &dir)
{
    unlink(filler(dir).constData());
}

} // namespace testsupport
