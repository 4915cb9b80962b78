// One high-score record of HISCORE.DAT, byte for byte as it lies in the file, and its fields.
#pragma once

#include <QString>
#include <QtGlobal>
#include <array>
#include <cstddef>
#include <type_traits>

namespace hiscore {

inline constexpr int kNameMax = 20;
inline constexpr int kRecordSize = 32;
inline constexpr int kPlaces = 5;
inline constexpr int kFileSize = kRecordSize * kPlaces;
// The table's file, in the player's data directory.
inline constexpr char kFileName[] = "HISCORE.DAT";

// The record keeps raw bytes only, so its memory is exactly the file's record whatever the host's
// byte order or alignment; the field functions below do the little-endian work.
struct THiscore {
    std::array<quint8, 1 + kNameMax> Name; // Name[0] is the length, then the characters
    quint8 Filler;                          // never interpreted; it travels with whole-record copies
    std::array<quint8, 2> Score;            // unsigned 16-bit, little-endian
    std::array<quint8, 8> Date;             // IEEE 754 double, little-endian: days since 1899-12-30

    friend bool operator==(const THiscore &, const THiscore &) = default;
};

static_assert(sizeof(THiscore) == kRecordSize);
static_assert(std::is_standard_layout_v<THiscore> && std::is_trivially_copyable_v<THiscore>);
static_assert(offsetof(THiscore, Name) == 0);
static_assert(offsetof(THiscore, Filler) == 21);
static_assert(offsetof(THiscore, Score) == 22);
static_assert(offsetof(THiscore, Date) == 24);

using HiscoreTable = std::array<THiscore, kPlaces>;
static_assert(sizeof(HiscoreTable) == kFileSize);

// Whether a name can keep the character: Windows-1250 has it. Asked of composed text, since the page
// has "ő" but no combining double acute.
bool codePageHolds(char32_t c);
// The name as Windows-1250 text; a length byte above 20 shows the 20 characters the record holds.
QString nameText(const THiscore &record);
// Writes the length byte and the first 20 characters of the name as storableName makes it: accents
// composed, so that "e" + combining diaeresis finds the page's "ë", other scripts in Latin letters,
// and what has no reading left out. A name box shows storableName as the player types.
// The character bytes after the new name keep what they held.
void setName(THiscore &record, const QString &name);

quint16 score(const THiscore &record);
void setScore(THiscore &record, quint16 value);
double date(const THiscore &record);
void setDate(THiscore &record, double value);

QString scoreText(const THiscore &record);

// All zero, then "Mirelo", 1000 and the given date.
THiscore defaultRecord(double now);

} // namespace hiscore
