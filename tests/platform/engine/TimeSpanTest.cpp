/*
 * Checks TimeSpan, a signed duration counted in 64-bit ticks, by comparing exact tick counts and
 * caught exceptions. The first test splits spans into calendar-style parts, the second builds
 * spans from floating-point units, and the third does arithmetic up to the ends of the range.
 * Building a span cuts a fractional tick off, whereas multiplying rounds to the nearest tick.
 * Results that do not fit throw instead of wrapping.
 */
#include "platform/engine/TimeSpan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace engine {
namespace {

struct Components {
    std::int64_t ticks;
    int days, hours, minutes, seconds, milliseconds;
};

TEST(TimeSpanTest, ComponentsTruncateTowardsZeroWithTheSignOfTheSpan) {
    // The extra 9999 ticks are one short of a millisecond, so Milliseconds stays 5. One tick past
    // minus a day gives -1 day and zeros; flooring would give -2 days.
    const Components cases[] = {
        {0, 0, 0, 0, 0, 0},
        {TimeSpan::FromDays(1).Ticks() + TimeSpan::FromHours(2).Ticks() + TimeSpan::FromMinutes(3).Ticks() +
             TimeSpan::FromSeconds(4).Ticks() + TimeSpan::FromMilliseconds(5).Ticks() + 9999,
         1, 2, 3, 4, 5},
        {TimeSpan::TicksPerDay - 1, 0, 23, 59, 59, 999},
        {-TimeSpan::FromMinutes(90).Ticks(), 0, -1, -30, 0, 0},
        {-TimeSpan::TicksPerDay - 1, -1, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const TimeSpan span(c.ticks);
        SCOPED_TRACE(c.ticks);
        EXPECT_EQ(span.Days(), c.days);
        EXPECT_EQ(span.Hours(), c.hours);
        EXPECT_EQ(span.Minutes(), c.minutes);
        EXPECT_EQ(span.Seconds(), c.seconds);
        EXPECT_EQ(span.Milliseconds(), c.milliseconds);
    }
}

TEST(TimeSpanTest, FactoriesKeepSubMillisecondPrecisionAndDropTheFractionalTick) {
    EXPECT_EQ(TimeSpan::FromMilliseconds(1.5).Ticks(), 15'000);
    // At 10,000,000 ticks a second this is 1.5 ticks, cut to 1; the negative twin is cut towards
    // zero to -1.
    EXPECT_EQ(TimeSpan::FromSeconds(0.00000015).Ticks(), 1);
    EXPECT_EQ(TimeSpan::FromSeconds(-0.00000015).Ticks(), -1);
    EXPECT_EQ(TimeSpan::FromDays(-0.5), -TimeSpan::FromHours(12));
    EXPECT_EQ(TimeSpan::FromHours(1), TimeSpan::FromMinutes(60));
    EXPECT_EQ(TimeSpan::FromTicks(42).Ticks(), 42);
    EXPECT_DOUBLE_EQ(TimeSpan::FromMinutes(90).TotalHours(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromHours(36).TotalDays(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan(15'000).TotalMilliseconds(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromSeconds(-2.25).TotalSeconds(), -2.25);

    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), std::invalid_argument);
    // NaN counts as a bad argument, but infinity counts as overflow, like a finite value that is
    // too large.
    EXPECT_THROW(TimeSpan::FromDays(1e300), std::overflow_error);
    EXPECT_THROW(TimeSpan::FromDays(-std::numeric_limits<double>::infinity()), std::overflow_error);
}

TEST(TimeSpanTest, ArithmeticRoundsToTicksAndRefusesToOverflow) {
    const TimeSpan a = TimeSpan::FromSeconds(90);
    const TimeSpan b = TimeSpan::FromSeconds(30);
    EXPECT_EQ(a + b, TimeSpan::FromMinutes(2));
    EXPECT_EQ(a - b, TimeSpan::FromMinutes(1));
    EXPECT_EQ(b - a, -TimeSpan::FromMinutes(1));
    EXPECT_EQ(a * 2.0, TimeSpan::FromMinutes(3));
    EXPECT_EQ(0.5 * a, TimeSpan::FromSeconds(45));
    // Halves go to the even tick.
    EXPECT_EQ((TimeSpan(5) * 0.5).Ticks(), 2);
    // 1.5 goes up to 2 while 2.5 above goes down to 2, so neither truncation nor rounding halves
    // up would pass both.
    EXPECT_EQ((TimeSpan(3) * 0.5).Ticks(), 2);
    EXPECT_LT(b, a);
    EXPECT_GE(a, a);

    EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), std::overflow_error);
    EXPECT_THROW(TimeSpan::MinValue() - TimeSpan(1), std::overflow_error);
    // The negative range reaches one tick further than the positive one, so the minimum has no
    // opposite.
    EXPECT_THROW(-TimeSpan::MinValue(), std::overflow_error);
    EXPECT_THROW(TimeSpan::MaxValue() * 2.0, std::overflow_error);
    EXPECT_THROW(a * std::nan(""), std::invalid_argument);
}

}  // namespace
}  // namespace engine
