// Fuzz target: arbitrary bytes as HISCORE.DAT through the load, the field codec and the date text.
#include "fuzz/FuzzInvariant.h"
#include "hiscore/DateTime.h"
#include "hiscore/HiscoreFile.h"

#include <QLocale>

#include <cstdint>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

using fuzz::check;

namespace {

// The input as a file in memory, opened by the load through its /proc name like any other file:
// the same open, stat and reads, without a disk under them.
QString inputFile(const uint8_t *data, size_t size)
{
    static const int fd = memfd_create(hiscore::kFileName, MFD_CLOEXEC);
    static const QString path = QStringLiteral("/proc/self/fd/%1").arg(fd);
    check(fd >= 0 && (size == 0 || ::pwrite(fd, data, size, 0) == ssize_t(size)) && ::ftruncate(fd, off_t(size)) == 0,
          "input not written");
    return path;
}

// The date text and the day and time a value stands for, for any eight bytes.
void showDate(double value, const QLocale &locale)
{
    const auto parts = hiscore::dateTimeParts(value);
    check(hiscore::dateTimeText(value, locale).isEmpty() == !parts.has_value(), "text of a no-date");
    if (parts)
        check(parts->first.isValid() && parts->second.isValid(), "parts of a date that are no day or time");
}

void showRecord(const hiscore::THiscore &record, const QLocale &locale)
{
    const QString name = hiscore::nameText(record);
    check(name.size() <= hiscore::kNameMax, "a name longer than 20 characters");
    // Every name read from a file is made of characters of the page, so it is stored back unchanged.
    hiscore::THiscore again{};
    hiscore::setName(again, name);
    check(hiscore::nameText(again) == name, "a name that does not survive setName");
    check(hiscore::scoreText(record).toUInt() == hiscore::score(record), "score text");
    showDate(hiscore::date(record), locale);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QList<QLocale> locales{QLocale::c(), QLocale("en_US"), QLocale("ko_KR"), QLocale("hu_HU")};
    const QString path = inputFile(data, size);

    hiscore::HiscoreTable table;
    std::memset(table.data(), 0xa5, sizeof table);
    bool loaded = false;
    try {
        loaded = hiscore::loadHiscores(path, table, 39395.5) == hiscore::LoadOutcome::ReadFromFile;
    } catch (const EInOutError &e) {
        check(size < size_t(hiscore::kFileSize) && e.ErrorCode == hiscore::kReadBeyondEndCode, "unexpected error");
    }
    check(loaded == (size >= size_t(hiscore::kFileSize)), "load outcome");
    const size_t read = qMin(size, size_t(hiscore::kFileSize));
    check(std::memcmp(table.data(), data, read) == 0, "table differs from the file");
    // The records read in full, as the hall of fame shows them. The input's length picks the
    // regional settings, so that the fuzzer tries each on any date.
    const QLocale &locale = locales[qsizetype(size % size_t(locales.size()))];
    for (size_t place = 0; place < read / hiscore::kRecordSize; ++place)
        showRecord(table[place], locale);
    return 0;
}
