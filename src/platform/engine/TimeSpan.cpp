/*
 * Builds spans from fractional units and does checked tick arithmetic. The unit factories go
 * through Interval, which cuts to whole ticks, and then FromDoubleTicks, which checks the range;
 * scaling by a factor rounds first and joins at that same check.
 */
#include "platform/engine/TimeSpan.h"

#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

// 2^63 as a double; every double below it converts to int64 without overflow.
constexpr double kTicksLimit = 9223372036854775808.0;

TimeSpan FromDoubleTicks(double ticks) {
    if (std::isnan(ticks)) throw std::invalid_argument("TimeSpan: the value is not a number");
    // The bounds differ because -2^63 is a valid int64 while 2^63 is one past the largest.
    // Infinities are caught here too.
    if (ticks >= kTicksLimit || ticks < -kTicksLimit)
        throw std::overflow_error("TimeSpan: the value is too large");
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

TimeSpan Interval(double value, std::int64_t scale) {
    if (std::isnan(value)) throw std::invalid_argument("TimeSpan: the value is not a number");
    // Truncation works towards zero on both sides: 0.00019 ms is 1.9 ticks and gives 1, and
    // -0.00019 ms gives -1.
    return FromDoubleTicks(std::trunc(value * static_cast<double>(scale)));
}

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double value) {
    return Interval(value, TicksPerMillisecond);
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return Interval(value, TicksPerSecond);
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return Interval(value, TicksPerMinute);
}
TimeSpan TimeSpan::FromHours(double value) {
    return Interval(value, TicksPerHour);
}
TimeSpan TimeSpan::FromDays(double value) {
    return Interval(value, TicksPerDay);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    std::int64_t result = 0;
    if (__builtin_add_overflow(ticks_, other.ticks_, &result))
        throw std::overflow_error("TimeSpan: sum too large");
    return TimeSpan(result);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    std::int64_t result = 0;
    if (__builtin_sub_overflow(ticks_, other.ticks_, &result))
        throw std::overflow_error("TimeSpan: difference too large");
    return TimeSpan(result);
}

TimeSpan TimeSpan::operator-() const {
    // The int64 range has one more negative value than positive, so this one has no counterpart.
    if (ticks_ == INT64_MIN) throw std::overflow_error("TimeSpan: the minimum value cannot be negated");
    return TimeSpan(-ticks_);
}

TimeSpan TimeSpan::operator*(double factor) const {
    if (std::isnan(factor)) throw std::invalid_argument("TimeSpan: the factor is not a number");
    // With the default rounding mode, 5 ticks * 0.5 is 2.5 and gives 2, while 7 * 0.5 is 3.5 and
    // gives 4.
    return FromDoubleTicks(std::nearbyint(static_cast<double>(ticks_) * factor));
}

}  // namespace engine
