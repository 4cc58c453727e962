/*
 * Converts between a single tick count and calendar fields, and does date arithmetic and text
 * conversion on top of that. DateToTicks and TimeToTicks validate fields and build the count;
 * ToCivil takes it apart again, and each date getter calls it anew because no fields are cached.
 * Arithmetic checks its range before building a result through the Unchecked constructor, so
 * ticks_ stays within 0..MaxTicks. The parsers return nullopt for bad text, while the constructors
 * and arithmetic throw.
 */
#include "platform/engine/DateTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "platform/engine/Clock.h"

namespace engine {
namespace {

constexpr std::int64_t kTicksPerDay = TimeSpan::TicksPerDay;
constexpr int kDaysPer400Years = 146097;
constexpr int kDaysPer100Years = 36524;
constexpr int kDaysPer4Years = 1461;

// Entry m is the number of days before month m + 1, and entry 12 is the whole year. That last
// entry lets DaysInMonth subtract neighbours for December and ends the month search in ToCivil.
constexpr int kDaysBeforeMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysBeforeMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

[[noreturn]] void OutOfRange(const char* what) {
    throw std::out_of_range(std::string("DateTime: ") + what);
}

// Counts 365 days for each completed year plus its leap days. For 2024, y = 2023 gives 738395 +
// 505 - 20 + 5 = 738885.
std::int64_t DaysBeforeYear(int year) {
    const std::int64_t y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400;
}

std::int64_t DateToTicks(int year, int month, int day) {
    if (year < 1 || year > 9999) OutOfRange("year outside 1..9999");
    if (month < 1 || month > 12) OutOfRange("month outside 1..12");
    // The year and month are checked first because DaysInMonth throws on bad ones with its own
    // message, and the table lookup below needs a month in 1..12. 2024-03-01 then becomes day
    // 738885 + 60 + 1 - 1 = 738945.
    if (day < 1 || day > DateTime::DaysInMonth(year, month)) OutOfRange("day outside the month");
    const int* before = DateTime::IsLeapYear(year) ? kDaysBeforeMonth366 : kDaysBeforeMonth365;
    return (DaysBeforeYear(year) + before[month - 1] + day - 1) * kTicksPerDay;
}

// Second 60 is rejected, so a leap second cannot be represented.
std::int64_t TimeToTicks(int hour, int minute, int second, int millisecond) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        OutOfRange("time of day outside 00:00:00..23:59:59");
    if (millisecond < 0 || millisecond > 999) OutOfRange("millisecond outside 0..999");
    return hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
           second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

struct CivilDate {
    int year;
    int month;
    int day;
    int dayOfYear;  // 1-based
};

// Splits the day count into 400-, 100-, 4- and 1-year cycles; the last year of a 4-year cycle is the leap
// one.
CivilDate ToCivil(std::int64_t ticks) {
    // For day 738945, y400 = 5 leaves 8460, y100 = 0, y4 = 5 leaves 1155, and y1 = 3 leaves 60.
    // The year is 2000 + 20 + 3 + 1 = 2024 and the day of the year is 61.
    auto n = static_cast<int>(ticks / kTicksPerDay);
    const int y400 = n / kDaysPer400Years;
    n -= y400 * kDaysPer400Years;
    int y100 = n / kDaysPer100Years;
    // A 400-year cycle is one day longer than four 100-year cycles. Its last day, n = 146096,
    // divides to 4 and would land in the next cycle's first year without this step.
    if (y100 == 4) y100 = 3;  // the last day of a 400-year cycle
    n -= y100 * kDaysPer100Years;
    const int y4 = n / kDaysPer4Years;
    n -= y4 * kDaysPer4Years;
    int y1 = n / 365;
    // Likewise 1460 / 365 is 4 on day 366 of a leap year; holding it at 3 leaves n = 365, which is
    // December 31.
    if (y1 == 4) y1 = 3;  // the last day of a leap year
    n -= y1 * 365;
    CivilDate date{};
    date.year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
    date.dayOfYear = n + 1;
    const int* before = DateTime::IsLeapYear(date.year) ? kDaysBeforeMonth366 : kDaysBeforeMonth365;
    // n is below before[12], so the search stops by month 12. With n = 60 in a leap year it passes
    // 31 and 60 and stops at month 3, day 1.
    int month = 1;
    while (n >= before[month]) ++month;
    date.month = month;
    date.day = n - before[month - 1] + 1;
    return date;
}

// Shared by the fractional Add methods. The bound is tested while the value is still a double,
// because converting an out-of-range double to an integer is undefined; infinities fail it too.
// AddTicks then makes the exact check against this date.
DateTime AddScaled(const DateTime& t, double value, std::int64_t scale) {
    if (std::isnan(value)) throw std::invalid_argument("DateTime: the value is not a number");
    const double ticks = std::trunc(value * static_cast<double>(scale));
    // Anything beyond the whole calendar cannot land inside it.
    if (std::fabs(ticks) > static_cast<double>(DateTime::MaxTicks)) OutOfRange("result outside the calendar");
    return t.AddTicks(static_cast<std::int64_t>(ticks));
}

// Reads exactly `count` ASCII digits at `pos`.
bool ReadDigits(std::string_view text, std::size_t& pos, int count, int& value) {
    if (pos + static_cast<std::size_t>(count) > text.size()) return false;
    value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[pos + static_cast<std::size_t>(i)];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    pos += static_cast<std::size_t>(count);
    return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    if (ticks < 0 || ticks > MaxTicks) OutOfRange("ticks outside the calendar");
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second, 0)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second, millisecond)), kind_(kind) {}

bool DateTime::IsLeapYear(int year) {
    if (year < 1 || year > 9999) OutOfRange("year outside 1..9999");
    // Century years are leap only when divisible by 400: 2000 is, 1900 is not.
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) OutOfRange("month outside 1..12");
    const int* before = IsLeapYear(year) ? kDaysBeforeMonth366 : kDaysBeforeMonth365;
    return before[month] - before[month - 1];
}

int DateTime::Year() const {
    return ToCivil(ticks_).year;
}
int DateTime::Month() const {
    return ToCivil(ticks_).month;
}
int DateTime::Day() const {
    return ToCivil(ticks_).day;
}
int DateTime::DayOfYear() const {
    return ToCivil(ticks_).dayOfYear;
}
int DateTime::Hour() const {
    // Division drops the smaller units and the remainder drops whole days; the getters below work
    // the same way.
    return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24);
}
int DateTime::Minute() const {
    return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60);
}
int DateTime::Second() const {
    return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60);
}
int DateTime::Millisecond() const {
    return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000);
}

// 0001-01-01 was a Monday.
engine::DayOfWeek DateTime::DayOfWeek() const {
    // The 1 is added because Sunday is 0: tick 0 gives 1, Monday, and day 738945 (2024-03-01)
    // gives 738946 % 7 = 5, Friday.
    return static_cast<engine::DayOfWeek>((ticks_ / kTicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const {
    return DateTime(ticks_ - ticks_ % kTicksPerDay, kind_, Unchecked{});
}
TimeSpan DateTime::TimeOfDay() const {
    return TimeSpan(ticks_ % kTicksPerDay);
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // Compares against the room left on either side instead of adding first, since the sum could
    // overflow for a large argument.
    if (ticks > MaxTicks - ticks_ || ticks < -ticks_) OutOfRange("result outside the calendar");
    return DateTime(ticks_ + ticks, kind_, Unchecked{});
}

DateTime DateTime::AddMilliseconds(double value) const {
    return AddScaled(*this, value, TimeSpan::TicksPerMillisecond);
}
DateTime DateTime::AddSeconds(double value) const {
    return AddScaled(*this, value, TimeSpan::TicksPerSecond);
}
DateTime DateTime::AddMinutes(double value) const {
    return AddScaled(*this, value, TimeSpan::TicksPerMinute);
}
DateTime DateTime::AddHours(double value) const {
    return AddScaled(*this, value, TimeSpan::TicksPerHour);
}
DateTime DateTime::AddDays(double value) const {
    return AddScaled(*this, value, kTicksPerDay);
}

DateTime DateTime::AddMonths(int months) const {
    // The limit keeps the index below from overflowing an int, yet still spans the calendar's 9999
    // * 12 = 119988 months.
    if (months < -120000 || months > 120000) OutOfRange("months outside -120000..120000");
    const CivilDate date = ToCivil(ticks_);
    // Months are counted from 0 at January of year 1. 2024-01-31 plus one month gives 2023 * 12 +
    // 0 + 1 = 24277, which splits into year 2024, month 2, and the day drops from 31 to 29.
    const int index = (date.year - 1) * 12 + (date.month - 1) + months;
    if (index < 0 || index >= 9999 * 12) OutOfRange("result outside the calendar");
    const int year = index / 12 + 1;
    const int month = index % 12 + 1;
    const int day = std::min(date.day, DaysInMonth(year, month));
    return DateTime(DateToTicks(year, month, day) + ticks_ % kTicksPerDay, kind_, Unchecked{});
}

DateTime DateTime::AddYears(int years) const {
    // 10000 years is exactly the 120000 months AddMonths accepts. February 29 becomes February 28
    // when the target year is not leap.
    if (years < -10000 || years > 10000) OutOfRange("years outside -10000..10000");
    return AddMonths(years * 12);
}

DateTime DateTime::operator-(TimeSpan span) const {
    // INT64_MIN has no positive counterpart, so negating it would overflow.
    if (span.Ticks() == INT64_MIN) OutOfRange("result outside the calendar");
    return AddTicks(-span.Ticks());
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    return Clock::LocalToUtc(*this);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    return Clock::UtcToLocal(*this);
}

std::string DateTime::ToRoundTripString() const {
    const CivilDate date = ToCivil(ticks_);
    char buffer[40];
    int n = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%07d", date.year, date.month,
                          date.day, Hour(), Minute(), Second(),
                          static_cast<int>(ticks_ % TimeSpan::TicksPerSecond));
    std::string text(buffer, static_cast<std::size_t>(n));
    if (kind_ == DateTimeKind::Utc) {
        text += 'Z';
    } else if (kind_ == DateTimeKind::Local) {
        // The offset is looked up for the UTC instant. The sign is split off before dividing, so
        // -210 minutes prints as "-03:30" and not with a sign on both parts.
        const std::int64_t offset = Clock::LocalOffset(ToUniversalTime()).Ticks();
        const std::int64_t minutes = (offset < 0 ? -offset : offset) / TimeSpan::TicksPerMinute;
        n = std::snprintf(buffer, sizeof buffer, "%c%02d:%02d", offset < 0 ? '-' : '+',
                          static_cast<int>(minutes / 60), static_cast<int>(minutes % 60));
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

std::optional<DateTime> DateTime::TryParseRoundTrip(std::string_view text) {
    std::size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadDigits(text, pos, 4, year) || !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, month) ||
        !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, day) || !Expect(text, pos, 'T') ||
        !ReadDigits(text, pos, 2, hour) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, minute) ||
        !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, second))
        return std::nullopt;

    std::int64_t fraction = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        int digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            // An eighth digit is refused, not rounded, since one tick is the seventh decimal
            // place.
            if (++digits > 7) return std::nullopt;
            fraction = fraction * 10 + (text[pos] - '0');
            ++pos;
        }
        if (digits == 0) return std::nullopt;
        // Pads to seven places so the number is in ticks: ".5" reads as 5 and becomes 5000000,
        // half a second.
        for (; digits < 7; ++digits) fraction *= 10;
    }

    enum class Suffix { None, Utc, Offset } suffix = Suffix::None;
    std::int64_t offset = 0;
    if (pos < text.size() && text[pos] == 'Z') {
        ++pos;
        suffix = Suffix::Utc;
    } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        const bool negative = text[pos] == '-';
        ++pos;
        int offsetHours = 0, offsetMinutes = 0;
        if (!ReadDigits(text, pos, 2, offsetHours) || !Expect(text, pos, ':') ||
            !ReadDigits(text, pos, 2, offsetMinutes))
            return std::nullopt;
        // Offsets up to 14:00 in either direction are accepted; "+14:01" is not.
        if (offsetMinutes > 59 || offsetHours * 60 + offsetMinutes > 14 * 60) return std::nullopt;
        offset = (offsetHours * TimeSpan::TicksPerHour + offsetMinutes * TimeSpan::TicksPerMinute) *
                 (negative ? -1 : 1);
        suffix = Suffix::Offset;
    }
    // Leftover text fails the parse, so trailing spaces are not tolerated.
    if (pos != text.size()) return std::nullopt;

    std::int64_t ticks = 0;
    // Field ranges are checked by the two helpers, which throw; catching that makes 2023-02-29
    // fail the same way as malformed text.
    try {
        ticks = DateToTicks(year, month, day) + TimeToTicks(hour, minute, second, 0) + fraction;
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
    switch (suffix) {
        case Suffix::None:
            return DateTime(ticks, DateTimeKind::Unspecified, Unchecked{});
        case Suffix::Utc:
            return DateTime(ticks, DateTimeKind::Utc, Unchecked{});
        case Suffix::Offset:
            break;
    }
    // Subtracting the offset gives UTC: 12:00+02:00 is 10:00Z. The result can leave the calendar
    // even when the written date is valid, as with 0001-01-01T00:00:00+01:00.
    const std::int64_t utc = ticks - offset;
    if (utc < 0 || utc > MaxTicks) return std::nullopt;
    return DateTime(utc, DateTimeKind::Utc, Unchecked{}).ToLocalTime();
}

std::optional<DateTime> DateTime::TryParseTicks(std::string_view text, DateTimeKind kind) {
    // MaxTicks has 19 digits. Leading zeros count towards that length.
    if (text.empty() || text.size() > 19) return std::nullopt;
    std::int64_t ticks = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const int digit = c - '0';
        // Tested before multiplying, so ticks stays within MaxTicks and the product cannot
        // overflow.
        if (ticks > (MaxTicks - digit) / 10) return std::nullopt;
        ticks = ticks * 10 + digit;
    }
    return DateTime(ticks, kind, Unchecked{});
}

}  // namespace engine
