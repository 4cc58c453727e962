#include "core/CountdownFormat.h"

#include <gtest/gtest.h>

#include <string>

using core::FormatCountdown;
using core::FormatTimeSpan;
using engine::TimeSpan;

namespace {

struct CountdownCase {
    double seconds;
    const char* expected;
};

class CountdownFormatTest : public ::testing::TestWithParam<CountdownCase> {};

// Below an hour "mm:ss"; from one hour the hours show in front; part seconds are dropped; a time that is
// up or negative reads "00:00". The default custom format gives the same text.
TEST_P(CountdownFormatTest, ShowsHoursFromOneHourAndNeverANegativeTime) {
    const TimeSpan span = TimeSpan::FromSeconds(GetParam().seconds);
    EXPECT_EQ(FormatCountdown(span), GetParam().expected);
    EXPECT_EQ(FormatTimeSpan(span, core::kCountdownFormat), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Spans, CountdownFormatTest,
                         ::testing::Values(CountdownCase{0, "00:00"}, CountdownCase{0.999, "00:00"},
                                           CountdownCase{59, "00:59"}, CountdownCase{330, "05:30"},
                                           CountdownCase{3599.9, "59:59"}, CountdownCase{3600, "1:00:00"},
                                           CountdownCase{3700, "1:01:40"},
                                           CountdownCase{36000 + 61, "10:01:01"},
                                           CountdownCase{90000, "25:00:00"}, CountdownCase{-5, "00:00"},
                                           CountdownCase{-3700, "00:00"}));

TEST(TimeSpanFormatTest, WritesTheCustomPartsEscapesAndQuotedText) {
    const TimeSpan span = TimeSpan::FromSeconds(86400 + 2 * 3600 + 3 * 60 + 4.5);
    EXPECT_EQ(FormatTimeSpan(span, "d\\.hh\\:mm\\:ss"), "1.02:03:04");
    EXPECT_EQ(FormatTimeSpan(span, "h\\:m\\:s"), "2:3:4");
    EXPECT_EQ(FormatTimeSpan(span, "ss\\.ff"), "04.50");
    EXPECT_EQ(FormatTimeSpan(span, "mm'm 'ss's'"), "03m 04s");
    EXPECT_EQ(FormatTimeSpan(span, "hh:mm"), "02:03");
    // A negative span shows as zero in any format.
    EXPECT_EQ(FormatTimeSpan(TimeSpan::FromSeconds(-90), "m\\:ss"), "0:00");
}

}  // namespace
