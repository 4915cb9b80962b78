// Writing a file so that it is always the old file or the whole new one: follow its links, then
// create it, replace it or overwrite it in place. The score file and the data directory's copy of
// an older table both write this way. Nothing here raises: each call answers with the errno of the
// step that failed, and the caller says what it means to the player.
#pragma once

#include "hiscore/FileDescriptor.h"
#include "hiscore/FileErrors.h"

#include <QByteArray>
#include <cerrno>
#include <functional>
#include <span>
#include <sys/stat.h>

namespace hiscore {

// How a write through a temporary ended: done (error 0), or the errno of the step that failed.
struct WriteOutcome {
    enum Step { Open, Fill, Publish };
    int error = 0;
    Step step = Open;
    // Another program made the file in the meantime; it is left as it is.
    bool appeared() const { return error == EEXIST && step == Publish; }
    // Only the temporary's making asks the directory for a new name; the other steps use files.
    FileAction action() const { return step == Open ? FileAction::Create : FileAction::Use; }
};

// Sets file to the file that path names once its symbolic links are followed; for a dangling link
// the file the link points at, which a store then creates. Returns 0, or ELOOP, ENAMETOOLONG or
// the errno of an unreadable link.
int followLinks(const QByteArray &path, QByteArray &file);

// The directory a path lies in, "." for a bare name.
QByteArray directoryOf(const QByteArray &path);

// Writes all bytes, at offset or else where the file stands, or returns the errno; a write that
// makes no progress counts as a full disk.
int writeAll(int fd, std::span<const char> bytes, off_t offset = -1);

// Makes target from what fill writes to the descriptor of a temporary beside it (0 or the errno
// of its failure), synced, then linked in under target's name, never over an existing file. A
// kill at any point leaves no file half made; a named temporary of a file system without
// anonymous ones is swept by removeStaleTemporaries. An exception from fill passes through.
WriteOutcome writeNewFile(const QByteArray &target, const std::function<int(int fd)> &fill);

// Puts the bytes in place of target (which may be missing) with one rename, so that whatever fails
// or wherever the process dies the file is the old one or the new one. With old, the stat of the
// file it replaces, the new file keeps that file's owner and permission bits. A directory that
// takes no new file fails at the Open step with an access error.
WriteOutcome replaceFile(const QByteArray &target, std::span<const char> bytes, const struct stat *old);

// Writes the bytes over the open file from its start and cuts what lies beyond them, then closes
// it: the way left when the directory takes no new name. Returns 0 or the errno.
int overwriteInPlace(FileDescriptor file, std::span<const char> bytes, off_t oldSize);

// Removes the temporaries beside target that a store killed half-way left; run only under the lock,
// when no other store of this file can be running. Returns how many it removed.
int removeStaleTemporaries(const QByteArray &target);

// A file system without O_TMPFILE gets named temporaries; a test turns them on to run that path.
void setNamedTemporariesOnly(bool namedOnly);

} // namespace hiscore
