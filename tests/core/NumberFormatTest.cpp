/*
 * Checks how numbers and text are written through composite format strings, and how numbers are
 * read back from text, with the separators of a given language. The table's rows run through a
 * single parameterized test that hands FormatComposite an explicit NumberFormat, so they do not
 * depend on the current language. Malformed items are expected to throw, while the parsers report
 * refused text as an empty optional. One test switches the current format that core::Format uses
 * and sets the invariant one again before it ends.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/CompositeFormat.h"
#include "core/Localize.h"
#include "core/NumberFormat.h"

using core::FormatArg;
using core::FormatComposite;
using core::FormatError;
using core::NumberFormat;
using Localization::Languages;

namespace {

// One table row. The C++ type of the literal in arg is part of the case: 0.1f has to print as
// "0.1", although the same value widened to double is about 0.10000000149.
struct FormatCase {
    Languages language;
    const char* format;
    FormatArg arg;
    const char* expected;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of FormatCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.format << " -> " << c.expected;
}

class CompositeNumberFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(CompositeNumberFormatTest, WritesTheItemWithTheLanguagesSeparators) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatComposite(c.format, {c.arg}, NumberFormat::ForLanguage(c.language)), c.expected)
        << c.format;
}

INSTANTIATE_TEST_SUITE_P(
    Formats, CompositeNumberFormatTest,
    ::testing::Values(FormatCase{Languages::English, "{0:n0}", 2000, "2,000"},
                      FormatCase{Languages::English, "{0:n0}", -1500, "-1,500"},
                      FormatCase{Languages::English, "{0:n0}", 0, "0"},
                      // Rounding carries through the fraction into the integral digits and the groups.
                      FormatCase{Languages::English, "{0:F2}", 9.875, "9.88"},
                      FormatCase{Languages::English, "{0:F1}", 99.96875, "100.0"},
                      FormatCase{Languages::English, "{0:N0}", 999.5, "1,000"},
                      FormatCase{Languages::English, "{0:F0}", -9.5, "-10"},
                      FormatCase{Languages::English, "{0:N0}", 1234567890123LL, "1,234,567,890,123"},
                      FormatCase{Languages::German, "{0:N0}", 2000, "2.000"},
                      FormatCase{Languages::Spanish, "{0:n0}", 2000, "2.000"},
                      FormatCase{Languages::French, "{0:n0}", 2000, "2\u202F000"},
                      FormatCase{Languages::Korean, "{0:n0}", 1000000, "1,000,000"},
                      FormatCase{Languages::Indonesian, "{0:#,0}", 1234567, "1.234.567"},
                      FormatCase{Languages::English, "{0:#,0}", 999, "999"},
                      FormatCase{Languages::German, "{0:N2}", 1234.5, "1.234,50"},
                      // Half away from zero, on the exact binary value (1.005 is a little below 1.005).
                      FormatCase{Languages::English, "{0:N0}", 2.5, "3"},
                      FormatCase{Languages::English, "{0:F2}", 0.125, "0.13"},
                      FormatCase{Languages::English, "{0:F2}", 1.005, "1.00"},
                      FormatCase{Languages::English, "{0:F1}", 2.25f, "2.3"},
                      FormatCase{Languages::German, "{0:F1}", 2.25f, "2,3"},
                      FormatCase{Languages::English, "{0:F1}", 7, "7.0"},
                      FormatCase{Languages::English, "{0:F1}", -0.04, "0.0"},
                      FormatCase{Languages::English, "{0:0.0}", 0.05, "0.1"},
                      FormatCase{Languages::French, "{0:0.0}", 12.34, "12,3"},
                      FormatCase{Languages::English, "{0:0.##}", 1.0, "1"},
                      FormatCase{Languages::English, "{0:0.##}", 1.5, "1.5"},
                      FormatCase{Languages::English, "{0:00}", 5, "05"},
                      FormatCase{Languages::English, "{0:D2}", 5, "05"},
                      FormatCase{Languages::English, "{0:D2}", -5, "-05"},
                      FormatCase{Languages::English, "{0:D2}", 123, "123"},
                      FormatCase{Languages::English, "{0:0%}", 0.25, "25%"},
                      FormatCase{Languages::English, "{0:#,##0;(#,##0);zero}", -1234, "(1,234)"},
                      FormatCase{Languages::English, "{0:#,##0;(#,##0);zero}", 0, "zero"},
                      FormatCase{Languages::English, "{0:'x'0}", 3, "x3"},
                      FormatCase{Languages::English, "{0,6}|", 42, "    42|"},
                      FormatCase{Languages::English, "{0,-6}|", 42, "42    |"},
                      FormatCase{Languages::German, "{0,8:N1}", 1234.56, " 1.234,6"},
                      FormatCase{Languages::French, "{0,6:n0}", 2000, " 2\u202F000"},
                      FormatCase{Languages::English, "{0:N0}", "abc", "abc"},
                      FormatCase{Languages::English, "{{{0}}}", 1, "{1}"},
                      FormatCase{Languages::English, "{0}", 0.1f, "0.1"},
                      FormatCase{Languages::German, "{0}", 0.5, "0,5"},
                      FormatCase{Languages::English, "{0}", 1e20, "1E+20"},
                      FormatCase{Languages::English, "{0}", 0.00001, "1E-05"},
                      FormatCase{Languages::English, "{0}", 0.0001, "0.0001"},
                      FormatCase{Languages::English, "{0}", true, "True"}));

TEST(CompositeFormatTest, MalformedItemsAndUnsupportedSpecsRaise) {
    const NumberFormat& en = NumberFormat::Invariant();
    EXPECT_THROW(FormatComposite("{0:D2}", {1.5}, en), FormatError);  // D takes integers only
    EXPECT_THROW(FormatComposite("{0:Q}", {1}, en), FormatError);
    // Indices start at zero, so with a single argument {1} is out of range.
    EXPECT_THROW(FormatComposite("{1}", {1}, en), FormatError);
    EXPECT_THROW(FormatComposite("{0", {1}, en), FormatError);
    // A lone closing brace is an error too; literal text has to double it.
    EXPECT_THROW(FormatComposite("0}", {1}, en), FormatError);
    EXPECT_THROW(FormatComposite("{x}", {1}, en), FormatError);
    // An enormous width is refused instead of producing that much padding.
    EXPECT_THROW(FormatComposite("{0,99999999}", {1}, en), FormatError);
}

TEST(CompositeFormatTest, TextArgumentsKeepWorkingAndTheCurrentFormatIsTheDefault) {
    // Items may name arguments in any order. {0,3} pads "a" to three characters, which together
    // with the literal space leaves three spaces before it.
    EXPECT_EQ(FormatComposite("{1} of {0,3}", {"a", "b"}), "b of   a");
    // core::Format takes no NumberFormat, so the only way to steer it is the current one, which
    // stays set until it is replaced.
    NumberFormat::SetCurrentLanguage(Languages::German);
    EXPECT_EQ(core::Format("{0:n0} / {1}", 2000, "x"), "2.000 / x");
    NumberFormat::SetCurrent(NumberFormat::Invariant());
    EXPECT_EQ(core::Format("{0:n0}", 2000), "2,000");
}

TEST(NumberParseTest, IntegersAllowWhiteSpaceAndOneSignOnly) {
    const NumberFormat& en = NumberFormat::Invariant();
    // Comparing the optional itself with 42 lets a refused parse fail the expectation, because an
    // empty optional equals no value.
    EXPECT_EQ(en.TryParseInt32(" 42\t"), 42);
    EXPECT_EQ(en.TryParseInt32("+7"), 7);
    EXPECT_EQ(en.TryParseInt32("-2147483648"), INT32_MIN);
    EXPECT_EQ(en.TryParseInt32("2147483647"), INT32_MAX);
    // The first two texts lie one step outside the 32-bit range and must be refused, not wrapped
    // or clamped. "1,000" fails here although TryParseFloat accepts group separators.
    for (const char* bad : {"2147483648", "-2147483649", "12a", "", " ", "-", "1,000", "1.0", "--1", "4 2"})
        EXPECT_FALSE(en.TryParseInt32(bad).has_value()) << bad;
}

TEST(NumberParseTest, FloatsReadTheFormatsSeparators) {
    const NumberFormat& en = NumberFormat::Invariant();
    EXPECT_FLOAT_EQ(*en.TryParseFloat("1,234.5"), 1234.5f);
    EXPECT_FLOAT_EQ(*en.TryParseFloat(" -0.25 "), -0.25f);
    EXPECT_FLOAT_EQ(*en.TryParseFloat(".5"), 0.5f);
    EXPECT_FLOAT_EQ(*en.TryParseFloat("2.5e3"), 2500.f);
    // Too small and too large are treated differently: 1e-50 underflows to zero and succeeds,
    // while 1e39 in the list below exceeds the float maximum of about 3.4e38 and is refused.
    EXPECT_EQ(*en.TryParseFloat("1e-50"), 0.f);
    EXPECT_TRUE(std::isinf(*en.TryParseFloat("-Infinity")));
    EXPECT_TRUE(std::isnan(*en.TryParseFloat("NaN")));
    for (const char* bad : {"", "abc", "1e39", ",5", "1.2.3", "1e", "12a", "."})
        EXPECT_FALSE(en.TryParseFloat(bad).has_value()) << bad;

    NumberFormat de = NumberFormat::ForLanguage(Languages::German);
    EXPECT_FLOAT_EQ(*de.TryParseFloat("1.234,5"), 1234.5f);
    NumberFormat fr = NumberFormat::ForLanguage(Languages::French);
    EXPECT_FLOAT_EQ(*fr.TryParseFloat("1\u202F234,5"), 1234.5f);
    // French text may group with an ordinary space as well as with U+202F, the character the
    // formatter writes.
    EXPECT_FLOAT_EQ(*fr.TryParseFloat("1 234,5"), 1234.5f);
}

}  // namespace
