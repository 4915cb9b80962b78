// Fixture files of the tests: whole files written and read back in one call, and who holds them open.
#pragma once

#include <QByteArray>
#include <QString>

namespace testsupport {

// Replaces the file with bytes. A fixture that cannot be written means a broken machine, not a
// finding, so it stops the process, which a forked child reports as well.
void writeFile(const QString &path, const QByteArray &bytes);
// The whole file, or "<cannot read>", which no fixture holds.
QByteArray readFile(const QString &path);
// How many of this process's descriptors are open on path: another party's wait on a lock shows
// as its descriptor of the lock file.
int descriptorsOn(const QString &path);

} // namespace testsupport
