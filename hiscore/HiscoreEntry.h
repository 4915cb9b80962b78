// Finding the place of a new total and putting the new entry into the table.
#pragma once

#include "hiscore/THiscore.h"

#include <optional>

namespace hiscore {

// The first place 1..5 whose score is below the total; a tie goes below the entry it ties.
std::optional<quint8> findPlace(const HiscoreTable &table, quint16 total);

// Moves the records from place onwards one down as whole records, the last one dropping out, then
// writes name, score and date into place. A place outside 1..5 changes nothing.
void insertEntry(HiscoreTable &table, quint8 place, const QString &name, quint16 score, double now);

} // namespace hiscore
