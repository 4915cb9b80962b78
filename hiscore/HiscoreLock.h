// The exclusive lock that makes a read-modify-write of the score file one step for every copy of the game.
#pragma once

#include "hiscore/FileDescriptor.h"

#include <QByteArray>
#include <chrono>

namespace hiscore {

// How long a store waits for another copy's store to finish before it tells the player.
inline constexpr std::chrono::milliseconds kLockPatience{1000};

// The lock lives on a file of its own beside the table, HISCORE.DAT.lock: the table itself is
// replaced by a rename, so a lock on it would stay with the old inode while the next store locks
// the new one. Where no lock file can be made (a directory closed to the player), the table is
// locked itself; there no rename can replace it, so its inode stays. The lock goes with the
// object, or with the process when it dies.
class HiscoreLock {
public:
    // Raises "Invalid filename" for a missing directory, the usual file errors, and, when the lock
    // stays taken past patience, an error that tells the player to try again.
    explicit HiscoreLock(const QByteArray &target, std::chrono::milliseconds patience = kLockPatience);

private:
    FileDescriptor m_fd; // closing the last descriptor of the open file releases the lock
};

QByteArray lockFileOf(const QByteArray &target);

} // namespace hiscore
