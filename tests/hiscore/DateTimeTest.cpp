// Day-count values and their text: the regional formats, the 00:00:00 rule, daylight saving and bad values.
#include "HiscoreTestSupport.h"
#include "hiscore/DateTime.h"
#include "support/FreshProcess.h"

#include <QTimeZone>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

using namespace hiscore;

namespace {

// Day 0 is 30 December 1899: the whole part of a value counts days from it and the fraction is the
// time of day, so 39395 is 9 November 2007.
constexpr double kDay2007_11_09 = 39395;
constexpr double kDay2023_03_26 = 45011; // clocks go forward at 02:00 in Budapest
constexpr double kDay2023_10_29 = 45228; // clocks go back at 03:00

// Sums the time in whole milliseconds and divides once, so the result carries little rounding and
// can be compared with EXPECT_EQ. 15:04:05 gives 54245000 / 86400000, about 0.628. It suits days
// from 0 up only: below zero the time counts away from zero, so adding it would name another
// moment.
constexpr double at(double day, int h, int m, int s, int ms = 0)
{
    return day + (((h * 60 + m) * 60 + s) * 1000 + ms) / 86400000.0;
}

TEST(PinnedEnvironment, TestsRunInBudapestTime)
{
    // Every daylight-saving case below relies on it.
    EXPECT_EQ(QDateTime(QDate(2023, 7, 1), QTime(12, 0)).offsetFromUtc(), 7200);
    // The winter offset is needed as well: a zone fixed at two hours ahead would pass the summer
    // check alone.
    EXPECT_EQ(QDateTime(QDate(2023, 1, 1), QTime(12, 0)).offsetFromUtc(), 3600);
}

// The label becomes the end of the test's name, so it must be unique in its suite and hold only
// letters, digits and underscores.
struct TextCase {
    const char *label;
    const char *locale;
    double value;
    const char *expected;
};
// GoogleTest finds this by argument-dependent lookup and prints the label in place of the row's
// raw bytes.
void PrintTo(const TextCase &row, std::ostream *out)
{
    *out << row.label;
}

class DateTimeText : public testing::TestWithParam<TextCase> {};

TEST_P(DateTimeText, FollowsTheLocale)
{
    EXPECT_EQ(dateTimeText(GetParam().value, QLocale(QString::fromLatin1(GetParam().locale))),
              QString::fromUtf8(GetParam().expected));
}

// Negative values split at the whole part, not at the floor: -1.25 is day -1, 29 December 1899,
// plus a quarter day, 06:00. The date stands alone when hour, minute and second are all zero, so
// 600 ms past midnight still shows no time. 02:30 on 26 March 2023 never occurred in Budapest, yet
// it must appear unshifted.
INSTANTIATE_TEST_SUITE_P(
    Locales, DateTimeText,
    testing::Values(
        TextCase{"C", "C", at(kDay2007_11_09, 15, 4, 5), "9 Nov 2007 15:04:05"},
        TextCase{"UsAfternoon", "en_US", at(kDay2007_11_09, 15, 4, 5), "11/9/07 3:04:05 PM"},
        TextCase{"UsJustAfterMidnight", "en_US", at(kDay2007_11_09, 0, 4, 5), "11/9/07 12:04:05 AM"},
        TextCase{"UsNoon", "en_US", at(kDay2007_11_09, 12, 0, 0), "11/9/07 12:00:00 PM"},
        TextCase{"British", "en_GB", at(kDay2007_11_09, 15, 4, 5), "09/11/2007 15:04:05"},
        TextCase{"GermanLeadingZero", "de_DE", at(kDay2007_11_09, 9, 4, 5), "09.11.07 09:04:05"},
        TextCase{"HungarianNoLeadingZero", "hu_HU", at(kDay2007_11_09, 9, 4, 5), "2007. 11. 09. 9:04:05"},
        TextCase{"KoreanMarkerFirst", "ko_KR", at(kDay2007_11_09, 15, 4, 5), "07. 11. 9. 오후 3:04:05"},
        TextCase{"FinnishDotSeparator", "fi_FI", at(kDay2007_11_09, 15, 4, 5), "9.11.2007 15.04.05"},
        TextCase{"JapaneseWordsAreNoSeparator", "ja_JP", at(kDay2007_11_09, 15, 4, 5), "2007/11/09 15:04:05"},
        TextCase{"MidnightShowsTheDateAlone", "de_DE", at(kDay2007_11_09, 0, 0, 0), "09.11.07"},
        TextCase{"MillisecondsAreNotLookedAt", "de_DE", at(kDay2007_11_09, 0, 0, 0, 600), "09.11.07"},
        TextCase{"OneSecondPastMidnight", "de_DE", at(kDay2007_11_09, 0, 0, 1), "09.11.07 00:00:01"},
        TextCase{"BeforeTheEpochTimeIsPositive", "de_DE", -1.25, "29.12.99 06:00:00"},
        TextCase{"LastDay", "C", at(2958465, 23, 59, 59), "31 Dec 9999 23:59:59"},
        TextCase{"FirstDay", "C", -693593.5, "1 Jan 0001 12:00:00"},
        TextCase{"SkippedHourShowsWhatWasStored", "de_DE", at(kDay2023_03_26, 2, 30, 0), "26.03.23 02:30:00"}),
    [](const testing::TestParamInfo<TextCase> &info) { return info.param.label; });

struct NoDateCase {
    const char *label;
    double value;
};
void PrintTo(const NoDateCase &row, std::ostream *out)
{
    *out << row.label;
}

class NoDate : public testing::TestWithParam<NoDateCase> {};

TEST_P(NoDate, ShowsEmptyAndConvertsToNothing)
{
    // An empty QString equals a null one here, so either result passes.
    EXPECT_EQ(dateTimeText(GetParam().value, QLocale("de_DE")), QString());
    EXPECT_FALSE(dateTimeParts(GetParam().value).has_value());
}

// The range must be checked before any conversion to an integer, which is undefined for a double
// that does not fit. -1e18 fits 64 bits as days but not once multiplied into milliseconds, and NaN
// fails every ordered comparison. 2958466 and -693594 are the first whole days outside the years 1
// to 9999.
INSTANTIATE_TEST_SUITE_P(Values, NoDate,
                         testing::Values(NoDateCase{"NaN", std::numeric_limits<double>::quiet_NaN()},
                                         NoDateCase{"NegativeNaN", -std::numeric_limits<double>::quiet_NaN()},
                                         NoDateCase{"Infinity", std::numeric_limits<double>::infinity()},
                                         NoDateCase{"NegativeInfinity", -std::numeric_limits<double>::infinity()},
                                         NoDateCase{"OneE300", 1e300}, NoDateCase{"MinusOneE300", -1e300},
                                         NoDateCase{"PastInt64Milliseconds", 9.3e18},
                                         NoDateCase{"MinusPastInt64Milliseconds", -9.3e18},
                                         NoDateCase{"AfterTheYear9999", 2958466.0},
                                         NoDateCase{"BeforeTheYear1", -693594.0},
                                         NoDateCase{"LargestDouble", std::numeric_limits<double>::max()},
                                         NoDateCase{"MinusOneE18", -1e18}),
                         [](const testing::TestParamInfo<NoDateCase> &info) { return info.param.label; });

// On 26 March 03:30 comes only 2.5 hours after midnight, and on 29 October 23:00 comes 24 hours
// after it, which would land on the next day.
TEST(DateTimeValue, TimeOfDayIsWallClockOnDaylightSavingDays)
{
    // Counting milliseconds since midnight would be an hour off after each change.
    EXPECT_EQ(toDateTimeValue(QDateTime(QDate(2023, 3, 26), QTime(3, 30))), at(kDay2023_03_26, 3, 30, 0));
    EXPECT_EQ(toDateTimeValue(QDateTime(QDate(2023, 10, 29), QTime(23, 0))), at(kDay2023_10_29, 23, 0, 0));
    EXPECT_EQ(dateTimeParts(at(kDay2023_03_26, 3, 30, 0)), std::pair(QDate(2023, 3, 26), QTime(3, 30)));
    EXPECT_EQ(dateTimeParts(at(kDay2023_10_29, 23, 0, 0)), std::pair(QDate(2023, 10, 29), QTime(23, 0)));
}

// 02:30 happens twice on this day. The value holds no offset, so only the date and the clock
// reading can come back, not which of the two it was.
TEST(DateTimeValue, RepeatedHourKeepsItsWallClock)
{
    const auto back = dateTimeParts(at(kDay2023_10_29, 2, 30, 0));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->first, QDate(2023, 10, 29));
    EXPECT_EQ(back->second, QTime(2, 30));
}

// 14:04:05 UTC is 15:04:05 in Budapest in November; copying the input's own fields would store
// 14:04:05.
TEST(DateTimeValue, UtcInputIsTakenAsLocalTime)
{
    const QDateTime utc(QDate(2007, 11, 9), QTime(14, 4, 5), QTimeZone::utc());
    EXPECT_EQ(toDateTimeValue(utc), at(kDay2007_11_09, 15, 4, 5));
}

TEST(DateTimeValue, MillisecondsSurviveTheRoundTrip)
{
    // The cases sit at both ends of the range and on both sides of day 0. Near the year 9999
    // neighbouring doubles are about 0.04 ms apart, so rounding to the nearest millisecond
    // recovers the time, where truncating could lose one.
    const QDateTime cases[] = {
        QDateTime(QDate(2007, 11, 9), QTime(23, 59, 59, 999)), QDateTime(QDate(1899, 12, 30), QTime(0, 0, 0, 1)),
        QDateTime(QDate(1899, 12, 29), QTime(6, 0, 0, 7)),    QDateTime(QDate(1700, 2, 28), QTime(13, 14, 15, 16)),
        QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)), QDateTime(QDate(1, 1, 1), QTime(0, 0, 0, 1))};
    for (const QDateTime &dt : cases)
        EXPECT_EQ(dateTimeParts(toDateTimeValue(dt)), std::pair(dt.date(), dt.time())) << qPrintable(dt.toString(Qt::ISODateWithMs));
    // An invalid date-time becomes NaN, which never equals itself, hence isnan.
    EXPECT_TRUE(std::isnan(toDateTimeValue(QDateTime())));
}

// The fraction is 86399999.99 ms, which rounds to a full 86400000. QTime cannot hold 24:00, so the
// carry has to go into the date.
TEST(DateTimeValue, AlmostMidnightRoundsIntoTheNextDay)
{
    const auto parts = dateTimeParts(kDay2007_11_09 + 0.9999999999);
    ASSERT_TRUE(parts.has_value());
    EXPECT_EQ(parts->first, QDate(2007, 11, 10));
    EXPECT_EQ(parts->second, QTime(0, 0));
}

TEST(DateTimeValue, CurrentDateTimeIsTheLocalClockToTheMillisecond)
{
    const double before = toDateTimeValue(QDateTime::currentDateTime());
    const double now = currentDateTime();
    const double after = toDateTimeValue(QDateTime::currentDateTime());
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
    const double ms = (now - std::floor(now)) * 86400000.0;
    // At today's day counts neighbouring doubles lie about 0.0006 ms apart, so a whole millisecond
    // comes back slightly off. The tolerance admits that but not a clock reading with finer parts.
    EXPECT_NEAR(ms, std::round(ms), 1e-3);
}

// The child half of the next test: prints the text that the system locale gives.
const bool childPrintsItsDateText = testsupport::registerChildEntry("printDateText", [] {
    // The brackets mark both ends of the text, so the parent's search cannot match a longer one.
    std::printf("DATE_TEXT[%s]\n", dateTimeText(at(kDay2007_11_09, 15, 4, 5)).toUtf8().constData());
    return 0;
});

TEST(SystemLocale, FollowsLcAll)
{
    const struct {
        const char *lcAll;
        const char *expected;
    } rows[] = {{"de_DE.UTF-8", "09.11.07 15:04:05"},
                {"hu_HU.UTF-8", "2007. 11. 09. 15:04:05"},
                {"en_US.UTF-8", "11/9/07 3:04:05 PM"}};
    for (const auto &row : rows) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("MIRELO_TEST_LC_ALL", row.lcAll);
        // Each locale gets a new process, because the system locale is taken from the environment
        // the process starts with.
        const testsupport::FreshRun child = testsupport::runChildEntry("printDateText", env);
        ASSERT_TRUE(child.finished);
        EXPECT_TRUE(child.output.contains(QStringLiteral("DATE_TEXT[%1]").arg(QString::fromUtf8(row.expected))))
            << row.lcAll << ": " << qPrintable(child.output);
    }
}

} // namespace
