// Fuzz target: arbitrary bytes as HISCORE.DAT through the load, the field codec and the date text.
#include "hiscore/DateTime.h"
#include "hiscore/HiscoreFile.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Invariants that hold for any file; a broken one aborts, which the fuzzer reports.
void check(bool holds, const char *what)
{
    if (!holds) {
        fprintf(stderr, "invariant broken: %s\n", what);
        abort();
    }
}

void showRecord(const hiscore::THiscore &record, const QList<QLocale> &locales)
{
    const QString name = hiscore::nameText(record);
    check(name.size() <= hiscore::kNameMax, "a name longer than 20 characters");
    // Every name read from a file is made of characters of the page, so it is stored back unchanged.
    hiscore::THiscore again{};
    hiscore::setName(again, name);
    check(hiscore::nameText(again) == name, "a name that does not survive setName");
    check(hiscore::scoreText(record).toUInt() == hiscore::score(record), "score text");
    for (const QLocale &locale : locales)
        hiscore::dateTimeText(hiscore::date(record), locale);
}

void showValue(double value, const QList<QLocale> &locales)
{
    const auto parts = hiscore::dateTimeParts(value);
    for (const QLocale &locale : locales)
        check(hiscore::dateTimeText(value, locale).isEmpty() == !parts.has_value(), "text of a no-date");
    if (const auto local = hiscore::fromDateTimeValue(value))
        hiscore::toDateTimeValue(*local);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    static const QList<QLocale> locales{QLocale::c(), QLocale("en_US"), QLocale("ko_KR"), QLocale("hu_HU")};
    const QString path = dir.filePath(QStringLiteral("HISCORE.DAT"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            abort();
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }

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
    for (const hiscore::THiscore &record : table)
        showRecord(record, locales);

    for (size_t at = 0; at + sizeof(double) <= size; at += sizeof(double)) {
        double value;
        std::memcpy(&value, data + at, sizeof value);
        showValue(value, locales);
    }
    return 0;
}
