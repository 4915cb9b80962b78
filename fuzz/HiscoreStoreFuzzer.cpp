// Fuzz target: a new entry stored into whatever table lies on disk, through the game's whole store path.
#include "fuzz/FuzzInvariant.h"
#include "fuzz/TableModel.h"
#include "hiscore/AtomicFile.h"
#include "hiscore/HiscoreFile.h"
#include "hiscore/HiscoreLock.h"
#include "tests/support/WriteWatch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

using fuzz::check;
using namespace hiscore;

namespace {

// The input, field by field: a flags byte (named temporaries, no file at all), the total, the
// date's eight bytes, a name of up to 63 bytes of UTF-8 after its length byte, then the file.
struct Entry {
    bool namedTemporaries = false;
    bool noFile = false;
    quint16 total = 0;
    double date = 0;
    QString name;
    QByteArray file; // at most 160 bytes: a whole table or a short file
};

Entry decode(const uint8_t *data, size_t size)
{
    size_t at = 0;
    const auto take = [&](void *into, size_t count) {
        std::memset(into, 0, count);
        const size_t got = std::min(count, size - at);
        std::memcpy(into, data + at, got);
        at += got;
    };
    Entry entry;
    quint8 flags, total[2], nameLength;
    take(&flags, 1);
    take(total, 2);
    take(&entry.date, sizeof entry.date);
    take(&nameLength, 1);
    entry.namedTemporaries = flags & 1;
    entry.noFile = flags & 2;
    entry.total = quint16(total[0] | total[1] << 8);
    const size_t nameBytes = std::min<size_t>(nameLength & 63, size - at);
    entry.name = QString::fromUtf8(reinterpret_cast<const char *>(data + at), qsizetype(nameBytes));
    at += nameBytes;
    const size_t fileBytes = std::min<size_t>(size - at, kFileSize);
    entry.file = QByteArray(reinterpret_cast<const char *>(data + at), qsizetype(fileBytes));
    return entry;
}

// The file's bytes; "<none>" when there is no file. Plain calls: the check must not cost more than the store.
QByteArray contents(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return QByteArrayLiteral("<none>");
    char buffer[2 * kFileSize];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    return QByteArray(buffer, qsizetype(std::max<ssize_t>(n, 0)));
}

// The names in the directory besides the score file and its lock: a temporary a store left.
QByteArray strayEntries(const QByteArray &directory)
{
    QByteArray stray;
    DIR *dir = ::opendir(directory.constData());
    check(dir != nullptr, "the directory is gone");
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != ".." && name != kFileName && name != lockFileOf(kFileName))
            stray += name + ' ';
    }
    ::closedir(dir);
    return stray;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Memory-backed where the machine has /dev/shm, so that no input waits for a disk.
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/mirelo-fuzz-XXXXXX")
                                                                        : QDir::tempPath() + "/mirelo-fuzz-XXXXXX");
    static const QByteArray directory = QFile::encodeName(dir.path());
    static const QByteArray path = directory + '/' + kFileName;
    const Entry entry = decode(data, size);
    setNamedTemporariesOnly(entry.namedTemporaries);
    ::unlink(path.constData());
    if (!entry.noFile) {
        FileDescriptor fd(::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
        check(fd.isOpen() && writeAll(fd.get(), {entry.file.constData(), size_t(entry.file.size())}) == 0 &&
                  fd.close() == 0,
              "input not written");
    }

    // What the game holds after it loaded that file at start-up: what came, over a table of zeros.
    HiscoreTable table{};
    std::memcpy(table.data(), entry.file.constData(), size_t(entry.file.size()));
    fuzz::TableModel model(entry.file);
    const std::optional<int> expected = model.placeFor(entry.total);

    // Every change to the file is seen, a rewrite with the same bytes or a rename onto it too.
    static WriteWatch watch(directory.toStdString(), kFileName);
    check(watch.isWatching() && fuzz::TableModel::hasCodePage(), "the checks have no watch or no code page");
    watch.changed();
    std::optional<quint8> place;
    try {
        place = storeEntry(QFile::decodeName(path), table, entry.name, entry.total, entry.date);
    } catch (const EInOutError &e) {
        check(false, qPrintable(e.Message));
    }
    const bool changed = watch.changed();
    check(place == expected, "not the place the table on disk gives");

    const QByteArray after = contents(path);
    if (!place) {
        check(!changed, "a file written by an entry that found no place");
        check(entry.noFile ? after == "<none>" : after == entry.file, "a file changed by an entry that found no place");
    } else {
        model.enter(*place, entry.name, entry.total, entry.date);
        check(after.size() == kFileSize, "the file is not 160 bytes");
        QByteArray entered = model.record(*place - 1);
        if (!model.nameKnown()) {
            const int length = quint8(after[(*place - 1) * kRecordSize]);
            check(length <= kNameMax, "a name longer than the record holds");
            entered.replace(0, 1 + length, after.mid((*place - 1) * kRecordSize, 1 + length));
        }
        for (int i = 0; i < kPlaces; ++i)
            check(after.mid(i * kRecordSize, kRecordSize) == (i == *place - 1 ? entered : model.record(i)),
                  i < *place - 1  ? "a record above the entry changed"
                  : i == *place - 1 ? "the entry is not what was written"
                                    : "a record below the entry did not move down by one");
        check(std::memcmp(table.data(), after.constData(), kFileSize) == 0,
              "the table read back differs from the file");
    }
    check(strayEntries(directory).isEmpty(), "a temporary left beside the file");
    return 0;
}
