/*
 * Checks the calendar arithmetic, text forms and limits of DateTime, a count of 100-nanosecond
 * ticks from the start of year 1 together with a kind. Most tests run a table of cases, naming the
 * case in the failure message through SCOPED_TRACE. Local values take their offset from the clock,
 * so the fixture installs a fake one, and text tests change its offset before they format or
 * parse. Because comparison looks at ticks alone, the kind is checked separately wherever it
 * matters.
 */
#include "platform/engine/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "platform/engine/Clock.h"

namespace engine {

// Must stay in engine, outside the unnamed namespace, for GoogleTest to find it by the argument's
// type. The kind shows in the text as Z, an offset or nothing.
static void PrintTo(const DateTime& t, std::ostream* os) {
    *os << t.ToRoundTripString() << " (ticks " << t.Ticks() << ")";
}

namespace {

constexpr auto Utc = DateTimeKind::Utc;
constexpr auto Local = DateTimeKind::Local;
constexpr auto Unspecified = DateTimeKind::Unspecified;

// Local values need a zone; every test here gets a fixed one instead of the machine's.
class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override { Clock::SetSource(clock_); }
    void TearDown() override { Clock::ResetSource(); }
    // The clock holds the same object as clock_, so the new offset takes effect without installing
    // it again.
    void SetOffset(TimeSpan offset) { clock_->SetLocalOffset(offset); }

    std::shared_ptr<FakeClock> clock_ = std::make_shared<FakeClock>();
};

// The ticks are those of midnight, when the day begins; each case is checked from date to ticks
// and from ticks back to date.
struct CalendarCase {
    int year, month, day;
    DayOfWeek dayOfWeek;
    int dayOfYear;
    std::int64_t ticks;
};

TEST_F(DateTimeTest, CalendarFieldsAtKnownDates) {
    // The dates sit around the leap rules. 1 March is day 60 in 1900 (31 + 28 + 1), while in 2000
    // day 60 is still 29 February (31 + 29).
    const CalendarCase cases[] = {
        {1, 1, 1, DayOfWeek::Monday, 1, 0},
        {1900, 3, 1, DayOfWeek::Thursday, 60, 599'317'056'000'000'000},  // 1900 is no leap year
        {1970, 1, 1, DayOfWeek::Thursday, 1, 621'355'968'000'000'000},
        {2000, 2, 29, DayOfWeek::Tuesday, 60, 630'873'792'000'000'000},  // 2000 is one
        {2024, 3, 10, DayOfWeek::Sunday, 70, 638'456'256'000'000'000},
        {2024, 12, 31, DayOfWeek::Tuesday, 366, 638'712'000'000'000'000},
        {2100, 2, 28, DayOfWeek::Sunday, 59, 662'430'528'000'000'000},
        {9999, 12, 31, DayOfWeek::Friday, 365, 3'155'378'112'000'000'000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        const DateTime t(c.year, c.month, c.day);
        EXPECT_EQ(t.Ticks(), c.ticks);
        EXPECT_EQ(t.DayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(t.DayOfYear(), c.dayOfYear);
        const DateTime back(c.ticks);
        EXPECT_EQ(back.Year(), c.year);
        EXPECT_EQ(back.Month(), c.month);
        EXPECT_EQ(back.Day(), c.day);
    }
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    // Divisible by 100 but not by 400, so not a leap year; 2400 is divisible by 400 and is one.
    EXPECT_FALSE(DateTime::IsLeapYear(2100));
    EXPECT_TRUE(DateTime::IsLeapYear(2400));
    EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
}

// Walks every day of the calendar: the date read from the ticks must be the day after the previous one.
TEST_F(DateTimeTest, EveryDayFollowsThePreviousOne) {
    // The expected date is counted up by hand, independent of the code that reads a date from
    // ticks. It relies on DaysInMonth, so a wrong month length shows up here too.
    int year = 1, month = 1, day = 1;
    const std::int64_t lastDay = DateTime::MaxTicks / TimeSpan::TicksPerDay;
    for (std::int64_t n = 0; n <= lastDay; ++n) {
        // The last tick of day n, the one most likely to spill into the next day if the division
        // is off.
        const DateTime t(n * TimeSpan::TicksPerDay + TimeSpan::TicksPerDay - 1);
        // Day 0 is a Monday, which has the value 1, hence n + 1; day 6 gives 7 % 7 = 0, a Sunday.
        if (t.Year() != year || t.Month() != month || t.Day() != day ||
            t.DayOfWeek() != static_cast<DayOfWeek>((n + 1) % 7)) {
            // FAIL leaves the test at the first wrong day, since one slip would otherwise repeat
            // for millions of days after it.
            FAIL() << "day " << n << " reads " << t.Year() << "-" << t.Month() << "-" << t.Day()
                   << ", expected " << year << "-" << month << "-" << day;
        }
        if (++day > DateTime::DaysInMonth(year, month)) {
            day = 1;
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
    }
    // The step after 9999-12-31 rolls the year over, so 10000 proves the walk ended exactly on the
    // last day.
    EXPECT_EQ(year, 10000);
}

TEST_F(DateTimeTest, TimeFieldsAndParts) {
    // 4567 ticks are less than one millisecond (10,000 ticks), so they must not change the
    // millisecond field but must still appear in TimeOfDay.
    const DateTime t = DateTime(2024, 3, 10, 6, 59, 58, 123, Utc).AddTicks(4567);
    EXPECT_EQ(t.Hour(), 6);
    EXPECT_EQ(t.Minute(), 59);
    EXPECT_EQ(t.Second(), 58);
    EXPECT_EQ(t.Millisecond(), 123);
    EXPECT_EQ(t.Date(), DateTime(2024, 3, 10));
    EXPECT_EQ(t.Date().Kind(), Utc);
    EXPECT_EQ(t.TimeOfDay(), TimeSpan::FromHours(6) + TimeSpan::FromMinutes(59) + TimeSpan::FromSeconds(58) +
                                 TimeSpan::FromMilliseconds(123) + TimeSpan(4567));
    EXPECT_EQ(DateTime::MaxValue().ToRoundTripString(), "9999-12-31T23:59:59.9999999");
    EXPECT_EQ(DateTime::MinValue(), DateTime(1, 1, 1));
}

TEST_F(DateTimeTest, InvalidValuesThrowOutOfRange) {
    struct Fields {
        int y, M, d, h, m, s, ms;
    };
    // Each row has one field out of range and the rest valid, so a throw points to that field.
    // Hour 24 and second 60 are refused rather than carried over.
    const Fields cases[] = {
        {0, 1, 1, 0, 0, 0, 0},     {10000, 1, 1, 0, 0, 0, 0}, {2023, 2, 29, 0, 0, 0, 0},
        {2024, 2, 30, 0, 0, 0, 0}, {2024, 4, 31, 0, 0, 0, 0}, {2024, 13, 1, 0, 0, 0, 0},
        {2024, 0, 1, 0, 0, 0, 0},  {2024, 1, 0, 0, 0, 0, 0},  {2024, 1, 1, 24, 0, 0, 0},
        {2024, 1, 1, 0, 60, 0, 0}, {2024, 1, 1, 0, 0, 60, 0}, {2024, 1, 1, 0, 0, 0, 1000},
        {2024, 1, 1, -1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.M << "-" << c.d << " " << c.h << ":" << c.m << ":"
                                        << c.s << "." << c.ms);
        EXPECT_THROW(DateTime(c.y, c.M, c.d, c.h, c.m, c.s, c.ms), std::out_of_range);
    }
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), std::out_of_range);
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue().AddTicks(-1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue() - TimeSpan(1), std::out_of_range);
    // Such a number of days fits no 64-bit tick count, and converting it unchecked would be
    // undefined behaviour. NaN, next, is a different error because it is no amount at all.
    EXPECT_THROW(DateTime::MinValue().AddDays(1e300), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue().AddSeconds(std::nan("")), std::invalid_argument);
}

struct MonthCase {
    DateTime from;
    int months;
    DateTime expected;
};

TEST_F(DateTimeTest, AddMonthsClampsToTheLastDayAndKeepsTimeAndKind) {
    // The day is cut to the length of the target month only: 31 May 2024 plus 25 months is 30 June
    // 2026. Going back must cross years properly, as January 2024 minus 13 months is December
    // 2022.
    const MonthCase cases[] = {
        {DateTime(2024, 1, 31, 7, 30, 0), 1, DateTime(2024, 2, 29, 7, 30, 0)},
        {DateTime(2023, 1, 31), 1, DateTime(2023, 2, 28)},
        {DateTime(2024, 3, 31), -1, DateTime(2024, 2, 29)},
        {DateTime(2024, 12, 15), 1, DateTime(2025, 1, 15)},
        {DateTime(2024, 1, 15), -1, DateTime(2023, 12, 15)},
        {DateTime(2024, 1, 15), -13, DateTime(2022, 12, 15)},
        {DateTime(2024, 5, 31), 25, DateTime(2026, 6, 30)},
        {DateTime(2024, 2, 29), 12, DateTime(2025, 2, 28)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.ToRoundTripString() << " + " << c.months);
        EXPECT_EQ(c.from.AddMonths(c.months), c.expected);
    }
    const DateTime utc(2024, 2, 29, 23, 0, 0, Utc);
    // 29 February falls back to the 28th in a common year, but stays the 29th when the target is a
    // leap year too.
    EXPECT_EQ(utc.AddYears(1), DateTime(2025, 2, 28, 23, 0, 0));
    EXPECT_EQ(utc.AddYears(4), DateTime(2028, 2, 29, 23, 0, 0));
    EXPECT_EQ(utc.AddMonths(1).Kind(), Utc);
    // Leaving the calendar throws; only the day of the month is clamped, not the year.
    EXPECT_THROW(DateTime(9999, 12, 1).AddMonths(1), std::out_of_range);
    EXPECT_THROW(DateTime(1, 1, 31).AddMonths(-1), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1).AddYears(8000), std::out_of_range);
}

TEST_F(DateTimeTest, AddingTimeCrossesMonthAndYearEnds) {
    const DateTime newYearsEve(2024, 12, 31, 23, 0, 0, Local);
    EXPECT_EQ(newYearsEve.AddHours(1), DateTime(2025, 1, 1));
    EXPECT_EQ(newYearsEve.AddHours(1).Kind(), Local);
    EXPECT_EQ(DateTime(2023, 2, 28, 12, 0, 0).AddDays(1), DateTime(2023, 3, 1, 12, 0, 0));
    // One day and a half from noon on 28 February passes the whole leap day and ends at midnight
    // on 1 March.
    EXPECT_EQ(DateTime(2024, 2, 28, 12, 0, 0).AddDays(1.5), DateTime(2024, 3, 1));
    EXPECT_EQ(DateTime(2024, 3, 1).AddMinutes(-1), DateTime(2024, 2, 29, 23, 59, 0));
    // 0.00000015 seconds are 1.5 ticks; the part of a tick is dropped, not rounded up to 2.
    EXPECT_EQ(DateTime(2024, 3, 1).AddSeconds(0.00000015).Ticks() - DateTime(2024, 3, 1).Ticks(), 1);
    // The half millisecond counts: -1.5 ms is -15,000 ticks.
    EXPECT_EQ(DateTime(2024, 3, 1).AddMilliseconds(-1.5), DateTime(2024, 3, 1) - TimeSpan(15'000));
    // The leap day of 2024 is already past, so 365 days lead to 1 March 2025 and the 366th to 2
    // March.
    EXPECT_EQ(DateTime(2024, 3, 1) + TimeSpan::FromDays(366), DateTime(2025, 3, 2));
    EXPECT_EQ(DateTime(2025, 1, 1) - DateTime(2024, 1, 1), TimeSpan::FromDays(366));
    EXPECT_EQ(DateTime(2024, 1, 1) - DateTime(2025, 1, 1), -TimeSpan::FromDays(366));
}

TEST_F(DateTimeTest, ComparisonsLookAtTicksOnly) {
    // Equal ticks with different kinds are equal even where they mean different instants, so code
    // that compares instants has to convert both values to one kind first.
    EXPECT_EQ(DateTime(2024, 1, 1, Utc), DateTime(2024, 1, 1, Local));
    EXPECT_LT(DateTime(2024, 1, 1, Local), DateTime(2024, 1, 1, 0, 0, 1, Utc));
    // MaxValue ends in .9999999, which is 9,999 ticks later than .999.
    EXPECT_GT(DateTime::MaxValue(), DateTime(9999, 12, 31, 23, 59, 59, 999));
}

struct TextCase {
    DateTime value;
    // The clock's offset while the case runs; it appears in the text only for Local values.
    TimeSpan offset;
    const char* text;
};

TEST_F(DateTimeTest, RoundTripTextForEveryKind) {
    // 1,234,567 ticks fill all seven digits of the fraction, so a lost digit would show.
    const DateTime base = DateTime(2024, 3, 10, 6, 59, 0).AddTicks(1'234'567);
    const TextCase cases[] = {
        {DateTime(base.Ticks(), Utc), TimeSpan::FromHours(9), "2024-03-10T06:59:00.1234567Z"},
        {DateTime(base.Ticks(), Unspecified), TimeSpan::FromHours(9), "2024-03-10T06:59:00.1234567"},
        {DateTime(base.Ticks(), Local), TimeSpan::FromHours(9), "2024-03-10T06:59:00.1234567+09:00"},
        {DateTime(base.Ticks(), Local), -TimeSpan::FromMinutes(330), "2024-03-10T06:59:00.1234567-05:30"},
        {DateTime(base.Ticks(), Local), TimeSpan::Zero(), "2024-03-10T06:59:00.1234567+00:00"},
        {DateTime(DateTime::MinValue().Ticks(), Utc), TimeSpan::Zero(), "0001-01-01T00:00:00.0000000Z"},
        {DateTime(DateTime::MaxTicks, Utc), TimeSpan::Zero(), "9999-12-31T23:59:59.9999999Z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Has to come before formatting and parsing, which both use the offset: one writes it for
        // Local values, the other converts back to local time with it.
        SetOffset(c.offset);
        EXPECT_EQ(c.value.ToRoundTripString(), c.text);
        const auto parsed = DateTime::TryParseRoundTrip(c.text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->Ticks(), c.value.Ticks());
        EXPECT_EQ(parsed->Kind(), c.value.Kind());
    }
}

TEST_F(DateTimeTest, ParsedOffsetsBecomeLocalTimeOfTheSameInstant) {
    SetOffset(TimeSpan::FromHours(9));
    const auto fromUtcOffset = DateTime::TryParseRoundTrip("2024-12-31T22:30:00+00:00");
    ASSERT_TRUE(fromUtcOffset);
    EXPECT_EQ(fromUtcOffset->Kind(), Local);
    // 22:30 UTC plus nine hours is 07:30 on the next day, here in the next year. An offset of
    // +00:00 gives a Local value, whereas Z gives a Utc one.
    EXPECT_EQ(*fromUtcOffset, DateTime(2025, 1, 1, 7, 30, 0));

    const auto fromWest = DateTime::TryParseRoundTrip("2024-12-31T08:30:00.5-05:00");
    ASSERT_TRUE(fromWest);
    // 08:30:00.5 at five hours behind is 13:30:00.5 UTC and 22:30:00.5 in the local zone; the half
    // second survives both steps.
    EXPECT_EQ(*fromWest, DateTime(2024, 12, 31, 22, 30, 0).AddMilliseconds(500));
    EXPECT_EQ(fromWest->ToUniversalTime(), DateTime(2024, 12, 31, 13, 30, 0, 500));
}

TEST_F(DateTimeTest, FewerFractionDigitsAreReadAsTheirValue) {
    // Digits count from the left, as if zeros filled the fraction up to seven places: .5 is
    // 5,000,000 ticks, .05 is 500,000 and .000001 is 10.
    const std::pair<const char*, std::int64_t> cases[] = {
        {"2024-03-10T06:59:00Z", 0},          {"2024-03-10T06:59:00.5Z", 5'000'000},
        {"2024-03-10T06:59:00.05Z", 500'000}, {"2024-03-10T06:59:00.123Z", 1'230'000},
        {"2024-03-10T06:59:00.000001Z", 10},  {"2024-03-10T06:59:00.0000001Z", 1},
    };
    for (const auto& [text, fraction] : cases) {
        SCOPED_TRACE(text);
        const auto parsed = DateTime::TryParseRoundTrip(text);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->Kind(), Utc);
        EXPECT_EQ(parsed->Ticks() - DateTime(2024, 3, 10, 6, 59, 0).Ticks(), fraction);
    }
}

TEST_F(DateTimeTest, InvalidRoundTripTextsAreRejected) {
    // The form is strict: fixed digit counts, a capital T and Z, no spaces around it, at most
    // seven fraction digits and an offset no larger than 14:00. Where an offset moves the instant
    // out of the calendar, the text is refused rather than clamped, unlike in Clock's conversions.
    const char* cases[] = {
        "",
        "2024-03-10",
        "2024-03-10T06:59",
        "2024-03-10T06:59:00.Z",
        "2024-03-10T06:59:00.12345678Z",
        "2024-02-30T00:00:00Z",
        "2023-02-29T00:00:00Z",
        "2024-03-10T24:00:00Z",
        "2024-03-10T06:60:00Z",
        "2024-03-10T06:59:60Z",
        "0000-12-31T00:00:00Z",
        "2024-03-10 06:59:00Z",
        "2024-03-10T06:59:00z",
        "2024-03-10T06:59:00ZZ",
        "2024-03-10T06:59:00Z ",
        " 2024-03-10T06:59:00Z",
        "2024-3-10T06:59:00Z",
        "+2024-03-10T06:59:00Z",
        "2024-03-10T06:59:00+9:00",
        "2024-03-10T06:59:00+0900",
        "2024-03-10T06:59:00+09:60",
        "2024-03-10T06:59:00+14:01",
        "2024-03-10T06:59:00+09:00Z",
        "0001-01-01T00:00:00+01:00",  // the instant lies before the calendar
        "9999-12-31T23:59:59-01:00",  // and after it
        "2024-03-1OT06:59:00Z",
    };
    for (const char* text : cases)
        EXPECT_FALSE(DateTime::TryParseRoundTrip(text).has_value()) << '"' << text << '"';
}

TEST_F(DateTimeTest, TicksText) {
    const DateTime now(2024, 3, 10, 6, 59, 0, Utc);
    const auto parsed = DateTime::TryParseTicks(std::to_string(now.Ticks()), Utc);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, now);
    EXPECT_EQ(parsed->Kind(), Utc);
    EXPECT_EQ(DateTime::TryParseTicks("0"), DateTime::MinValue());
    EXPECT_EQ(DateTime::TryParseTicks(std::to_string(DateTime::MaxTicks)), DateTime::MaxValue());
    // The first long number is MaxTicks plus one, which fits 64 bits but not the calendar. The
    // last is 2 to the power of 64 plus one, which would wrap round to 1 if overflow went
    // unnoticed.
    for (const char* bad : {"", "-1", "+1", " 1", "1 ", "12a", "3155378976000000000", "99999999999999999999",
                            "18446744073709551617"})
        EXPECT_FALSE(DateTime::TryParseTicks(bad).has_value()) << '"' << bad << '"';
}

}  // namespace
}  // namespace engine
