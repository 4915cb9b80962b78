// Loading and storing the five records of HISCORE.DAT, with the errors the player is shown.
#pragma once

#include "hiscore/THiscore.h"
#include "errors/Exception.h"

#include <QByteArray>
#include <QString>

namespace hiscore {

enum class LoadOutcome { ReadFromFile, CreatedWithDefaults };

// ErrorCode of the two failures that no errno names, the codes these messages always had.
inline constexpr int kReadBeyondEndCode = 100;
inline constexpr int kDiskFullCode = 101;

// Reads the first 160 bytes of the file straight into the table. A short file raises
// "Read beyond end of file" after filling what came. Only a missing file is created, with five
// copies of defaultRecord(now), each copied into its place once it is written; a file that exists
// but cannot be opened for writing raises "File access denied" and is left alone.
// Every failure throws EInOutError: ErrorCode is the errno, or one of the codes above. A missing
// directory on the way shows as "Invalid filename", the old "path not found".
LoadOutcome loadHiscores(const QString &path, HiscoreTable &table, double now);

// Replaces the file with the table's 160 bytes: written beside it, flushed, then renamed over it,
// so a failure at any point leaves the old file whole. An existing file the player may not write
// raises "File access denied" and stays as it is; its permission bits pass to the new file.
// When only the directory is closed to the player, the file is overwritten in place.
void storeHiscores(const QString &path, const HiscoreTable &table);

// The table as the file's bytes.
QByteArray tableBytes(const HiscoreTable &table);

// The error for a failed system call, with the message the player reads.
EInOutError ioError(int errorNumber);

} // namespace hiscore
