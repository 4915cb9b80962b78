// Date and time values as the score file keeps them: days since 1899-12-30 local time, the fraction
// the time of day; and their text in the user's regional format.
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <optional>
#include <utility>

namespace hiscore {

// The local clock now, to the millisecond.
double currentDateTime();

// A value before 1899-12-30 keeps its time of day as a positive fraction: -1.25 is 1899-12-29 06:00.
// An invalid QDateTime gives NaN.
double toDateTimeValue(const QDateTime &local);

// The day and the wall-clock time a value stands for; nullopt for NaN, infinities and anything
// outside the years 1..9999.
std::optional<std::pair<QDate, QTime>> dateTimeParts(double value);

// The short date, then a space and the long time unless the time is 00:00:00; empty when the
// value is no date.
QString dateTimeText(double value, const QLocale &locale = QLocale::system());

} // namespace hiscore
