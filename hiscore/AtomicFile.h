// Writing a file so that it is always the old file or the whole new one: follow its links, then
// create it, replace it or overwrite it in place. The score file and the data directory's copy of
// an older table both write this way.
#pragma once

#include <QByteArray>
#include <functional>
#include <cerrno>
#include <sys/stat.h>

namespace hiscore {

// Called after each 32-byte record has reached the file, with its place 0..4.
using RecordWritten = std::function<void(int place)>;

// The file that path names once its symbolic links are followed; for a dangling link the file the
// link points at, which a store then creates. Throws EInOutError for a loop or an unreadable link.
QByteArray followLinks(const QByteArray &path);

// The directory a path lies in, "." for a bare name.
QByteArray directoryOf(const QByteArray &path);

// Writes all bytes, at offset or else where the file stands, or returns the errno; a write that
// makes no progress counts as a full disk.
int writeAll(int fd, const char *data, size_t size, off_t offset = -1);

// How a new file ended: made (error 0), or the errno of the step that failed.
struct NewFile {
    enum Step { Open, Fill, Publish };
    int error = 0;
    Step step = Open;
    // Another program made the file in the meantime; it is left as it is.
    bool appeared() const { return error == EEXIST && step == Publish; }
};

// Makes target from what fill writes to the descriptor of a temporary beside it (0 or the errno
// of its failure), synced, then linked in under target's name, never over an existing file. A
// kill at any point leaves no file half made; a named temporary of a file system without
// anonymous ones is swept by removeStaleTemporaries. An exception from fill passes through.
NewFile writeNewFile(const QByteArray &target, const std::function<int(int fd)> &fill);

// Makes target with the score file's records, as writeNewFile: returns EEXIST when one appeared
// in the meantime (another copy of the game made it), and leaves that file alone. Raises other
// failures with the score file's messages.
int createFile(const QByteArray &target, const char *data, const RecordWritten &written = {});

// Puts the bytes in place of target (which may be missing) with one rename, so that whatever fails
// or wherever the process dies the file is the old one or the new one. An existing file keeps its
// owner and permission bits. Returns EACCES-like errors of a directory that takes no new file
// without raising, for the caller to overwrite in place; raises every other failure.
int replaceFile(const QByteArray &target, const char *data, const struct stat *old);

// Writes the bytes over the open file where it stands and cuts what lies beyond them: the way left
// when the directory takes no new name. Closes fd.
void overwriteInPlace(int fd, const char *data, off_t oldSize);

// Removes the temporaries beside target that a store killed half-way left; run only under the lock,
// when no other store of this file can be running. Returns how many it removed.
int removeStaleTemporaries(const QByteArray &target);

// A file system without O_TMPFILE gets named temporaries; a test turns them on to run that path.
void setNamedTemporariesOnly(bool namedOnly);

} // namespace hiscore
