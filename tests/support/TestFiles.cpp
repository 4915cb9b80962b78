// Fixture files of the tests.
#include "support/TestFiles.h"

#include <QFile>

#include <climits>
#include <dirent.h>
#include <unistd.h>

namespace testsupport {

// Writes and reads fixtures whole, and counts open descriptors by resolving the links in
// /proc/self/fd.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write fixture %s", qPrintable(path));
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<cannot read>");
    return file.readAll();
}

int descriptorsOn(const QString &path)
{
    // Links are compared byte for byte with this, so path must be absolute and free of symbolic
    // links.
    const QByteArray target = QFile::encodeName(path);
    int count = 0;
    DIR *fds = opendir("/proc/self/fd");
    while (const dirent *entry = fds ? readdir(fds) : nullptr) {
        char link[PATH_MAX];
        const ssize_t n = readlinkat(dirfd(fds), entry->d_name, link, sizeof link);
        // readlinkat adds no terminator, hence the explicit length. It fails on "." and "..",
        // which n > 0 leaves out.
        count += n > 0 && QByteArray(link, n) == target;
    }
    if (fds)
        closedir(fds);
    return count;
}

} // namespace testsupport
