// Loading and storing the five records of HISCORE.DAT, with the errors the player is shown.
#pragma once

#include "hiscore/FileErrors.h"
#include "hiscore/HiscoreLock.h"
#include "hiscore/THiscore.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace hiscore {

// ReadOnlyFile: the table was read, but the file may not be written, so no store can succeed.
// Missing: there is no file, and none was made (MissingFile::Leave).
enum class LoadOutcome { ReadFromFile, ReadOnlyFile, CreatedWithDefaults, Missing };

// What a load does when there is no file: make it, or leave the table and the disk alone.
enum class MissingFile { Create, Leave };

// Reads the first 160 bytes of the file straight into the table; takes no lock, since every store
// replaces the file whole. A short file raises "Read beyond end of file" after filling what came.
// A file that may be read but not written is read all the same. Only a missing file is created,
// under the lock, with five copies of defaultRecord(now), each copied into its place once it is
// written; when another copy of the game made it first, that file is read. A symbolic link is
// followed, and a dangling one gets its target made. With MissingFile::Leave a missing file is
// reported as Missing instead, and neither the table nor the disk is touched.
// Every failure throws EInOutError: ErrorCode is the errno, or one of the codes above. A missing
// directory on the way shows as "Invalid filename", the old "path not found".
LoadOutcome loadHiscores(const QString &path, HiscoreTable &table, double now,
                         MissingFile missing = MissingFile::Create);

// Reads the whole table as it is on disk, raising nothing and creating nothing; false, with the
// table as it was, when the file cannot be read in full.
bool readHiscores(const QString &path, HiscoreTable &table);

// The new entry as one step under the lock: the table as it is on disk now, the entry at its place
// in that table, the store, and the read-back into table. When the file is missing or short, the
// table passed in is the one the entry goes into. Returns the place taken, or nullopt when the
// total no longer enters the table on disk: then table is that table and nothing is stored.
// The store replaces the file (a link's target) with the new table's 160 bytes: written beside it,
// flushed, then renamed over it. An existing file the player may not write raises "File access
// denied" and stays as it is; its permission bits pass to the new file. When only the directory
// is closed to the player, the file is overwritten in place.
// Whatever fails, table is left as it was and the file holds its old table, whole.
std::optional<quint8> storeEntry(const QString &path, HiscoreTable &table, const QString &name, quint16 total,
                                 double now, std::chrono::milliseconds patience = kLockPatience);

// The table as the file's bytes.
QByteArray tableBytes(const HiscoreTable &table);

} // namespace hiscore
