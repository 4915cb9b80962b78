// Conversion of day-count values to and from dates, and the date-time text built from the locale.
#include "hiscore/DateTime.h"

#include <cmath>

namespace hiscore {

namespace {

// The product is 86,400,000, which still fits an int before it is widened.
constexpr qint64 kMsPerDay = 24 * 60 * 60 * 1000;
// Day 0 of the count: adding it to a stored day gives the Julian day that QDate works with.
const qint64 kEpochJulianDay = QDate(1899, 12, 30).toJulianDay();
// 0001-01-01 and 10000-01-01 as day counts: the years a stored value may name.
constexpr double kFirstValue = -693593.0;
// Exclusive end: 2958465 is 9999-12-31, so a time on that day still lies below it.
constexpr double kEndValue = 2958466.0;

// One piece of a Qt time format: a field such as "hh" or "AP", or literal text.
struct FormatPiece {
    QChar field; // 0 for literal text
    // Characters the field takes in the format: 1 for "h", 2 for "hh" or "AP".
    int width = 0;
    QString text;
};

// Walks the format once, left to right: "h:mm AP" becomes h, ":", mm, " " and AP. Quoted text and
// characters that are no field letter end up as literal pieces.
QList<FormatPiece> splitFormat(const QString &format)
{
    QList<FormatPiece> pieces;
    // Joins neighbouring literals into one piece, so quoted and unquoted text in a row reads as
    // one separator.
    auto literal = [&pieces](const QString &text) {
        if (pieces.isEmpty() || !pieces.last().field.isNull())
            pieces.append(FormatPiece{});
        pieces.last().text += text;
    };
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == u'\'') {
            const qsizetype end = format.indexOf(u'\'', i + 1);
            // Two quotes in a row stand for one quote character.
            if (end == i + 1) {
                literal(QStringLiteral("'"));
                i += 2;
            } else {
                // An unclosed quote takes the rest of the format as literal text, and i then moves
                // past the end, which stops the loop.
                const qsizetype stop = end < 0 ? format.size() : end;
                literal(format.mid(i + 1, stop - i - 1));
                i = stop + 1;
            }
        } else if (QStringLiteral("hHmsazt").contains(c.toLower())) {
            qsizetype j = i + 1;
            while (j < format.size() && format.at(j) == c)
                ++j;
            // Qt writes the marker as "AP", "ap", "A" or "a".
            if (c.toLower() == u'a' && j < format.size() && format.at(j).toLower() == u'p')
                ++j;
            // Every spelling of the marker is stored as 'a', so callers test one letter; h and H
            // stay distinct.
            pieces.append(FormatPiece{c.toLower() == u'a' ? QChar(u'a') : c, int(j - i), format.mid(i, j - i)});
            i = j;
        } else {
            literal(QString(c));
            ++i;
        }
    }
    return pieces;
}

// The text between the hour and the minutes, when it is a plain separator and not a word
// (Korean and Japanese write "시"/"時" there).
QString separatorOf(const QList<FormatPiece> &pieces)
{
    QString between;
    bool afterHour = false;
    for (const FormatPiece &piece : pieces) {
        if (piece.field == u'h' || piece.field == u'H') {
            afterHour = true;
            // A later hour field starts the search again, so only text after the last hour before
            // the minutes counts.
            between.clear();
        } else if (afterHour && piece.field == u'm') {
            for (QChar c : between)
                if (c.isLetterOrNumber())
                    return {};
            return between;
        } else if (afterHour) {
            // Another field between hour and minutes means there is no plain separator, and empty
            // tells the caller to look elsewhere.
            if (!piece.field.isNull())
                return {};
            between += piece.text;
        }
    }
    return {};
}

QString twoDigits(int n, const QLocale &locale)
{
    return n < 10 ? locale.zeroDigit() + locale.toString(n) : locale.toString(n);
}

// Takes only the hour width, separator and marker position from the long format, then always
// writes hour, minutes and seconds; a time zone field is dropped. With "h:mm:ss AP t", 13:05:09
// gives 1:05:09 followed by the locale's afternoon text.
QString timeText(QTime time, const QLocale &locale)
{
    const QList<FormatPiece> pieces = splitFormat(locale.timeFormat(QLocale::LongFormat));
    int hourWidth = 1;
    qsizetype hourAt = -1, markerAt = -1;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (hourAt < 0 && (pieces[i].field == u'h' || pieces[i].field == u'H')) {
            hourAt = i;
            hourWidth = pieces[i].width;
        }
        if (markerAt < 0 && pieces[i].field == u'a')
            markerAt = i;
    }
    QString separator = separatorOf(pieces);
    // Falls back to the short format's separator, and to a colon if that gives none either.
    if (separator.isEmpty())
        separator = separatorOf(splitFormat(locale.timeFormat(QLocale::ShortFormat)));
    if (separator.isEmpty())
        separator = QStringLiteral(":");

    const bool twelveHour = markerAt >= 0;
    int hour = time.hour();
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    if (twelveHour)
        hour = hour % 12 == 0 ? 12 : hour % 12;
    QString text = hourWidth >= 2 ? twoDigits(hour, locale) : locale.toString(hour);
    text += separator + twoDigits(time.minute(), locale) + separator + twoDigits(time.second(), locale);
    if (twelveHour) {
        const QString marker = time.hour() < 12 ? locale.amText() : locale.pmText();
        // The marker goes on the side of the hour where the locale's format has it, with one space
        // between.
        text = markerAt < hourAt ? marker + u' ' + text : text + u' ' + marker;
    }
    return text;
}

} // namespace

double currentDateTime()
{
    return toDateTimeValue(QDateTime::currentDateTime());
}

double toDateTimeValue(const QDateTime &local)
{
    if (!local.isValid())
        return std::nan("");
    // Days and fraction must both come from the local wall clock, whatever time zone the argument
    // carries.
    const QDateTime wall = local.toLocalTime();
    const qint64 days = wall.date().toJulianDay() - kEpochJulianDay;
    const double fraction = double(wall.time().msecsSinceStartOfDay()) / double(kMsPerDay);
    // Before day 0 the fraction is subtracted, to grow away from zero: 06:00 on day -1 is -1 -
    // 0.25 = -1.25.
    return days >= 0 ? double(days) + fraction : double(days) - fraction;
}

std::optional<std::pair<QDate, QTime>> dateTimeParts(double value)
{
    // The range test comes first: converting a double outside qint64 would be undefined.
    if (!std::isfinite(value) || value <= kFirstValue - 1.0 || value >= kEndValue)
        return std::nullopt;
    // Truncation towards zero, not floor, undoes that sign rule: -1.25 splits into day -1 and
    // 0.25, which is 06:00.
    const double whole = std::trunc(value);
    qint64 day = qint64(whole);
    qint64 ms = std::llround(std::fabs(value - whole) * double(kMsPerDay));
    // Rounding to the millisecond can reach a full 24 hours, which QTime cannot hold, so it
    // becomes midnight of the next day.
    if (ms >= kMsPerDay) {
        ms -= kMsPerDay;
        ++day;
    }
    const QDate d = QDate::fromJulianDay(kEpochJulianDay + day);
    // That carry can push a value just under the end into year 10000, past the range test above.
    if (d.year() < 1 || d.year() > 9999)
        return std::nullopt;
    return std::pair{d, QTime::fromMSecsSinceStartOfDay(int(ms))};
}

QString dateTimeText(double value, const QLocale &locale)
{
    const auto parts = dateTimeParts(value);
    if (!parts)
        return {};
    const auto &[day, time] = *parts;
    QString text = locale.toString(day, QLocale::ShortFormat);
    // Milliseconds are not looked at: half a second past midnight still shows the date alone.
    if (time.hour() != 0 || time.minute() != 0 || time.second() != 0)
        text += u' ' + timeText(time, locale);
    return text;
}

} // namespace hiscore
