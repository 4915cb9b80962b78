// The one table from a failure of the score file or of its lock to the message the player reads.
#pragma once

#include "errors/Exception.h"

namespace hiscore {

// ErrorCode of the two failures that no errno names, the codes these messages always had.
inline constexpr int kReadBeyondEndCode = 100;
inline constexpr int kDiskFullCode = 101;

// What the failed call did: use a name that is there, or make a new one in a directory, where a
// missing entry is the directory itself (the old "path not found").
enum class FileAction { Use, Create };

// The error for a failed system call, with the message the player reads.
EInOutError ioError(int errorNumber, FileAction action = FileAction::Use);
[[noreturn]] void raiseIoError(int errorNumber, FileAction action = FileAction::Use);

// A file that ended before its fifth record.
[[noreturn]] void raiseReadBeyondEnd();

// Another copy of the game kept the lock past the store's patience.
[[noreturn]] void raiseLockBusy(int errorNumber);
// The error is raiseLockBusy's: another copy held the lock, and a later try may find it free.
bool isLockBusy(const EInOutError &error);

// The player's protection or the kind of file, rather than the disk, refused the call.
bool isAccessError(int errorNumber);

} // namespace hiscore
