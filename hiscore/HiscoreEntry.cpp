// The place search of the end of a game and the insertion of the entry that the name box confirms.
#include "hiscore/HiscoreEntry.h"

namespace hiscore {

std::optional<quint8> findPlace(const HiscoreTable &table, quint16 total)
{
    for (int place = 1; place <= kPlaces; ++place)
        if (score(table[place - 1]) < total)
            return quint8(place);
    return std::nullopt;
}

void insertEntry(HiscoreTable &table, quint8 place, const QString &name, quint16 total, double now)
{
    if (place < 1 || place > kPlaces)
        return;
    // Bottom up, so that every record is copied before it is overwritten.
    for (int to = kPlaces; to > place; --to)
        table[to - 1] = table[to - 2];
    THiscore &entry = table[place - 1];
    setName(entry, name);
    setScore(entry, total);
    setDate(entry, now);
}

} // namespace hiscore
