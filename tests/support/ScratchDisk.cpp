// A small tmpfs in a private mount namespace.
#include "support/ScratchDisk.h"

#include <QDir>
#include <QFile>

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

} // namespace

std::string enterPrivateMountNamespace()
{
    namespaceAskedFor = true;
    if (geteuid() != 0)
        noPrivateNamespace = "SKIP: a tmpfs needs root";
    // Private propagation too: a shared root would pass the mounts on to the host.
    else if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        noPrivateNamespace = "SKIP: no private mount namespace in this sandbox";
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
