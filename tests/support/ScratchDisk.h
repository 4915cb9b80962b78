// A small tmpfs for the tests of a full or read-only disk, mounted only in a private mount
// namespace, so that whatever becomes of the test, the host never sees it.
#pragma once

#include <QByteArray>
#include <QString>
#include <string>

namespace testsupport {

// Takes the calling process into a mount namespace of its own, where its mounts go away with it.
// Call it while the process has one thread: the threads it has already keep the host's. An
// ordinary user enters a user namespace of its own too, which gives it the right to mount.
// Returns a "SKIP:" text where the sandbox allows no such namespace.
std::string enterPrivateMountNamespace();

// A tmpfs of size ("32k") on dir, made if missing, for the object's life. Asking for one before
// the process entered a private mount namespace stops the process.
class ScratchDisk {
public:
    ScratchDisk(const QString &dir, const char *size);
    ~ScratchDisk();
    ScratchDisk(const ScratchDisk &) = delete;
    ScratchDisk &operator=(const ScratchDisk &) = delete;

    // Empty once mounted, else a "SKIP:" text that says why it is not.
    const std::string &skipReason() const { return m_skipReason; }
    bool makeReadOnly();

private:
    QByteArray m_dir;
    std::string m_skipReason;
};

// Fills the disk below dir to its last byte with the file "filler"; makeRoom removes it again.
void fillTheDisk(const QString &dir);
void makeRoom(const QString &dir);

} // namespace testsupport
