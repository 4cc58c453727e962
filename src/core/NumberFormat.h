#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Localization {
enum class Languages;
}

namespace core {

// The separators of one culture and the .NET-style number formats written and read with them:
// standard "N", "D", "F", "G", "R" (with optional precision) and custom patterns of '0', '#', '.', ',',
// '%', quoted literals and ';' sections ("#,0", "0.0", "00"). Rounding is half away from zero on the
// exact binary value. Other standard letters raise FormatError; exponent patterns ("0E+0") are not
// supported (their letters are written as they stand).
struct NumberFormat {
    std::string GroupSeparator = ",";
    std::string DecimalSeparator = ".";
    std::string NegativeSign = "-";
    std::string PositiveSign = "+";

    // "," groups and "." decimals, the format the data tables are written in.
    static const NumberFormat& Invariant();
    static NumberFormat ForLanguage(Localization::Languages language);

    // The format the game writes numbers with when none is named (ToNumber, "{0:n0}").
    static const NumberFormat& Current();
    static void SetCurrent(NumberFormat format);
    static void SetCurrentLanguage(Localization::Languages language);

    // An empty specifier is the default text of the value. Throw FormatError on an unsupported specifier.
    std::string Format(std::int64_t value, std::string_view specifier = {}) const;
    std::string Format(std::uint64_t value, std::string_view specifier = {}) const;
    std::string Format(double value, std::string_view specifier = {}) const;
    // A float's default text is its shortest round-trip form as a float ("0.1", not 0.100000001...).
    std::string Format(float value, std::string_view specifier = {}) const;

    // Surrounding white space and a leading sign; nullopt on anything else or out of range.
    std::optional<std::int32_t> TryParseInt32(std::string_view text) const;
    // Also group separators in the integral part, a decimal separator, an exponent, "Infinity"
    // and "NaN". A value beyond the float range fails; one too small for it reads as zero.
    std::optional<float> TryParseFloat(std::string_view text) const;
};

}  // namespace core
