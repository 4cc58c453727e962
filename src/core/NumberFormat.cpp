/*
 * Turns numbers into text and text back into numbers, using the separators and signs of a
 * NumberFormat. The Format overloads lead to FormatInteger or FormatReal, where ParseStandard
 * decides between a standard specifier and a custom pattern. Fixed-point and pattern output goes
 * through a Digits record that is rounded first and dressed with sign, grouping and decimal
 * separator afterwards, so a value that rounds to zero can lose its sign. TryParseFloat works the
 * other way, rewriting its input into the plain form that std::from_chars reads. One current
 * format is shared by the whole process and replaced through SetCurrent.
 */
#include "core/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "core/CompositeFormat.h"
#include "core/Localize.h"

namespace core {

namespace {

using Languages = Localization::Languages;

constexpr const char* kInvalidSpec = "Format specifier was invalid.";

NumberFormat Make(std::string group, std::string decimal) {
    NumberFormat f;
    f.GroupSeparator = std::move(group);
    f.DecimalSeparator = std::move(decimal);
    return f;
}

// Holds the format behind Current and SetCurrent. As a function-local static it is built on first
// use, so code running during static initialisation can already ask for it.
NumberFormat& CurrentSlot() {
    static NumberFormat current;
    return current;
}

// A standard specifier is one letter and an optional precision of up to two digits ("N0", "D2", "F").
struct StandardSpec {
    char letter = 0;  // upper case; 0 for the default text
    int precision = -1;
};

// An empty result means the specifier is not a standard one, and the callers then treat it as a
// custom pattern. "#,##0" fails on its first character and "N100" on its length, while an empty
// specifier succeeds with letter 0.
std::optional<StandardSpec> ParseStandard(std::string_view specifier) {
    StandardSpec s;
    if (specifier.empty()) return s;
    char c = specifier[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return std::nullopt;
    if (specifier.size() > 3) return std::nullopt;
    int precision = -1;
    for (size_t i = 1; i < specifier.size(); ++i) {
        if (specifier[i] < '0' || specifier[i] > '9') return std::nullopt;
        // -1 stands for an absent precision, which differs from an explicit 0: "N" shows two
        // decimals, "N0" none. For "D12" the value goes from -1 to 1 to 12.
        precision = (precision < 0 ? 0 : precision * 10) + (specifier[i] - '0');
    }
    s.letter = static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c);
    s.precision = precision;
    return s;
}

// |value| as decimal digits, rounded half away from zero to `decimals` places.
struct Digits {
    std::string integral;  // no leading zeros; "0" for zero
    std::string fraction;  // exactly `decimals` digits
};

// Tests the rounded digits rather than the value, so -0.004 at two places counts as zero and is
// shown without a sign.
bool IsZero(const Digits& d) {
    return d.integral == "0" && d.fraction.find_first_not_of('0') == std::string::npos;
}

// Works on the decimal text of the absolute value, and the callers add the sign. The digit after
// the last kept one decides: 0.125 at two places keeps "12", sees a 5 and becomes 0.13.
Digits RoundReal(double value, int decimals) {
    // Extra digits beyond the kept ones decide the rounding; the tail of the binary expansion is
    // far shorter than 30 digits whenever a tie is possible.
    const int precision = decimals + 30;
    // The largest double has 309 integral digits, so 330 characters beyond the precision leave
    // room for them and the point.
    std::vector<char> buf(static_cast<size_t>(precision) + 330);
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(value), std::chars_format::fixed,
                             precision);
    std::string_view text(buf.data(), static_cast<size_t>(res.ptr - buf.data()));
    size_t dot = text.find('.');
    std::string integral(text.substr(0, dot));
    std::string_view rest = dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
    std::string fraction(rest.substr(0, static_cast<size_t>(decimals)));
    fraction.resize(static_cast<size_t>(decimals), '0');
    bool up = rest.size() > static_cast<size_t>(decimals) && rest[static_cast<size_t>(decimals)] >= '5';
    if (up) {
        // Round half up across the fraction and into the integral digits as one number.
        std::string digits = integral + fraction;
        // Nines turn to zeros from the right until a digit can take the carry. For 99.96 at one
        // place, "999" becomes "000" and gains a leading 1; cutting "1000" by the fraction's
        // length then gives "100" and "0".
        int i = static_cast<int>(digits.size()) - 1;
        for (; i >= 0 && digits[static_cast<size_t>(i)] == '9'; --i) digits[static_cast<size_t>(i)] = '0';
        if (i >= 0)
            ++digits[static_cast<size_t>(i)];
        else
            digits.insert(digits.begin(), '1');
        integral = digits.substr(0, digits.size() - fraction.size());
        fraction = digits.substr(digits.size() - fraction.size());
    }
    size_t nz = integral.find_first_not_of('0');
    integral = nz == std::string::npos ? "0" : integral.substr(nz);
    return {integral, fraction};
}

// Keeps all 64 bits exact, where a detour through double would lose digits above 2^53. The
// fraction is only zeros.
Digits FromInteger(std::uint64_t magnitude, int decimals) {
    return {std::to_string(magnitude), std::string(static_cast<size_t>(decimals), '0')};
}

std::string Grouped(const std::string& integral, const std::string& separator) {
    std::string out;
    const size_t n = integral.size();
    for (size_t i = 0; i < n; ++i) {
        out += integral[i];
        // Counts the digits still to come, so groups are formed from the right: "1234567" gets a
        // separator after the 1 and after the 4.
        size_t right = n - 1 - i;
        if (right > 0 && right % 3 == 0) out += separator;
    }
    return out;
}

// The shortest text that reads back as the same value; scientific beyond the .NET thresholds.
std::string ShortestReal(double value, bool isFloat, const NumberFormat& nf) {
    char buf[64];
    // Without a precision, std::to_chars writes the fewest digits that read back exactly. A float
    // must be converted as a float: 0.1f gives "0.1", while its value as a double would need many
    // more digits.
    auto res = isFloat
                   ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(std::fabs(value)),
                                   std::chars_format::scientific)
                   : std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    std::string_view text(buf, static_cast<size_t>(res.ptr - buf));
    size_t e = text.find('e');
    std::string mantissa;
    // Dropping the point leaves bare digits whose place is given by the exponent alone: 1234.5
    // arrives as "1.2345e+03" and becomes "12345" with exponent 3.
    for (char c : text.substr(0, e))
        if (c != '.') mantissa += c;
    int exponent = std::stoi(std::string(text.substr(e + 1)));
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
    // Returns before the sign is looked at, so negative zero is also "0".
    if (mantissa == "0") return "0";
    const int threshold = isFloat ? 7 : 15;
    std::string out = std::signbit(value) ? nf.NegativeSign : "";
    // Plain notation covers exponents from -4 up to 14 for a double and up to 6 for a float; 1e15
    // is therefore written "1E+15".
    if (exponent > -5 && exponent < threshold) {
        if (exponent < 0) {
            // Exponent -4 with digits "12" puts three zeros after the separator: 0.00012.
            out +=
                "0" + nf.DecimalSeparator + std::string(static_cast<size_t>(-exponent - 1), '0') + mantissa;
        } else {
            size_t intLen = static_cast<size_t>(exponent) + 1;
            // Too few digits are filled up with zeros: "1" with exponent 2 becomes "100".
            // Otherwise the separator goes in after the integral part, so "12345" with exponent 3
            // becomes "1234.5".
            if (mantissa.size() <= intLen) {
                out += mantissa + std::string(intLen - mantissa.size(), '0');
            } else {
                out += mantissa.substr(0, intLen) + nf.DecimalSeparator + mantissa.substr(intLen);
            }
        }
        return out;
    }
    out += mantissa.substr(0, 1);
    if (mantissa.size() > 1) out += nf.DecimalSeparator + mantissa.substr(1);
    std::string exp = std::to_string(std::abs(exponent));
    // The exponent has at least two digits, as in "1E+07".
    if (exp.size() < 2) exp.insert(exp.begin(), '0');
    out += std::string("E") + (exponent < 0 ? "-" : "+") + exp;
    return out;
}

// ---- custom patterns ----

std::vector<std::string_view> SplitSections(std::string_view pattern) {
    std::vector<std::string_view> sections;
    size_t start = 0;
    char quote = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\\') {
            ++i;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            sections.push_back(pattern.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(pattern.substr(start));
    return sections;
}

struct PatternInfo {
    int intPlaceholders = 0;
    // Digits the integral part is padded to, counted from the first '0' placeholder: "#,##0" gives
    // 1 and "0##" gives 3.
    int minInt = 0;
    int fracPlaceholders = 0;
    // Fraction digits kept even when they are zero, up to the last '0' placeholder: "0.0#" gives
    // 1.
    int minFrac = 0;
    bool grouping = false;
    int scale = 0;  // powers of 1000 to divide by
    int percent = 0;
};

// First pass over a section. It must skip quotes and escapes just as RenderPattern does, because
// RenderPattern places digits by the counts made here.
PatternInfo Analyse(std::string_view p) {
    PatternInfo info;
    bool inFraction = false;
    int firstZero = -1;
    // Commas whose meaning is still open. A digit placeholder after them turns on grouping; the
    // decimal point or the end of the section makes each one a division by 1000. "#,##0" groups,
    // while "0,," shows millions.
    int pendingCommas = 0;
    char quote = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        char c = p[i];
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        switch (c) {
            case '\\':
                ++i;
                break;
            case '\'':
            case '"':
                quote = c;
                break;
            case '%':
                ++info.percent;
                break;
            case '.':
                if (!inFraction) {
                    inFraction = true;
                    info.scale += pendingCommas;
                    pendingCommas = 0;
                }
                break;
            case ',':
                // A comma before the first integral placeholder has no effect.
                if (!inFraction && info.intPlaceholders > 0) ++pendingCommas;
                break;
            case '0':
            case '#':
                if (inFraction) {
                    ++info.fracPlaceholders;
                    if (c == '0') info.minFrac = info.fracPlaceholders;
                } else {
                    if (pendingCommas > 0) info.grouping = true;
                    pendingCommas = 0;
                    // Placeholders after the first zero count as required digits even when they
                    // are written '#'.
                    if (c == '0' && firstZero < 0) firstZero = info.intPlaceholders;
                    ++info.intPlaceholders;
                }
                break;
            default:
                break;
        }
    }
    if (!inFraction) info.scale += pendingCommas;
    info.minInt = firstZero < 0 ? 0 : info.intPlaceholders - firstZero;
    return info;
}

// Second pass: copies literals and replaces placeholders with digits. The sign goes in front of
// everything, so -5 with "$0" reads "-$5".
std::string RenderPattern(std::string_view p, const PatternInfo& info, Digits d, bool withSign,
                          const NumberFormat& nf) {
    std::string integral = d.integral;
    // Without a required integral digit a zero disappears: 0.5 with "#.##" gives ".5", and 0 gives
    // the empty text.
    if (integral == "0" && info.minInt == 0) integral.clear();
    if (static_cast<int>(integral.size()) < info.minInt)
        integral.insert(0, static_cast<size_t>(info.minInt) - integral.size(), '0');
    std::string fraction = d.fraction;
    // Only zeros beyond the required places are dropped: 1.50 becomes "1.5" with "0.0#" and stays
    // "1.50" with "0.00".
    while (static_cast<int>(fraction.size()) > info.minFrac && !fraction.empty() && fraction.back() == '0')
        fraction.pop_back();

    const int n = static_cast<int>(integral.size());
    const int placeholders = info.intPlaceholders;
    std::string out = withSign ? nf.NegativeSign : "";
    // Grouping follows the digit's position in the padded number, not the comma's place in the
    // pattern: 5 with "0,000" gives "0,005".
    auto emitDigit = [&](int i) {
        out += integral[static_cast<size_t>(i)];
        int right = n - 1 - i;
        if (info.grouping && right > 0 && right % 3 == 0) out += nf.GroupSeparator;
    };
    auto emitAllIntegral = [&] {
        for (int i = 0; i < n; ++i) emitDigit(i);
    };
    bool inFraction = false;
    // A pattern without digit placeholders shows no digits at all.
    bool integralDone = placeholders == 0 && (n == 0 || info.fracPlaceholders == 0);
    int k = 0;
    size_t j = 0;
    char quote = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        char c = p[i];
        if (quote) {
            if (c == quote)
                quote = 0;
            else
                out += c;
            continue;
        }
        switch (c) {
            case '\\':
                if (i + 1 < p.size()) out += p[++i];
                break;
            case '\'':
            case '"':
                quote = c;
                break;
            case '%':
                out += '%';
                break;
            case ',':
                if (inFraction) out += ',';
                break;
            case '.':
                if (inFraction) {
                    out += '.';
                    break;
                }
                inFraction = true;
                // Reached with digits pending when the section has no placeholder before the
                // point: 12.5 with ".00" still shows its 12, giving "12.50".
                if (!integralDone) {
                    emitAllIntegral();
                    integralDone = true;
                }
                // No separator is written when trimming left no fraction, so 3 with "0.##" is "3".
                if (!fraction.empty()) out += nf.DecimalSeparator;
                break;
            case '0':
            case '#':
                if (inFraction) {
                    if (j < fraction.size()) out += fraction[j];
                    ++j;
                } else {
                    // The first placeholder also takes the digits that exceed the placeholder
                    // count. 12345 with "00-00" puts "12" there, then 3, the dash, 4 and 5:
                    // "123-45".
                    if (k == 0) {
                        for (int i2 = 0; i2 <= n - placeholders; ++i2) emitDigit(i2);
                    } else {
                        // A negative index means the number is shorter than the pattern and this
                        // placeholder stays empty.
                        int idx = n - placeholders + k;
                        if (idx >= 0) emitDigit(idx);
                    }
                    ++k;
                    if (k == placeholders) integralDone = true;
                }
                break;
            default:
                out += c;
                break;
        }
    }
    if (!integralDone) emitAllIntegral();
    return out;
}

enum class Sign { Negative, Zero, Positive };

// digitsFor gives the value's digits; scaled those of the value multiplied by the pattern's percent
// and divided by its thousands scaling.
std::string FormatCustom(std::string_view pattern, Sign sign, const std::function<Digits(int)>& digitsFor,
                         const std::function<Digits(const PatternInfo&, int)>& scaled,
                         const NumberFormat& nf) {
    // The first section serves positive values and also any value whose own section is absent or
    // empty.
    auto sections = SplitSections(pattern);
    std::string_view section = sections[0];
    bool ownSign = false;
    if (sign == Sign::Negative && sections.size() >= 2 && !sections[1].empty()) {
        section = sections[1];
        // A negative section shows the absolute value and brings its own marks: -5 with "0;(0)"
        // gives "(5)", not "-(5)".
        ownSign = true;
    } else if (sign == Sign::Zero && sections.size() >= 3 && !sections[2].empty()) {
        section = sections[2];
    }
    PatternInfo info = Analyse(section);
    // Unscaled values use digitsFor, which stays exact for integers; a percent sign or a scaling
    // comma requires the multiplied value instead.
    Digits d =
        (info.scale || info.percent) ? scaled(info, info.fracPlaceholders) : digitsFor(info.fracPlaceholders);
    bool withSign = sign == Sign::Negative && !ownSign && !IsZero(d);
    return RenderPattern(section, info, std::move(d), withSign, nf);
}

// Each percent sign multiplies by 100 and each scaling comma divides by 1000. With "0%" 0.25 shows
// 25%, and with "0,,.0" 2500000 shows 2.5.
double ScaleFactor(const PatternInfo& info) {
    return std::pow(100.0, info.percent) / std::pow(1000.0, info.scale);
}

// Finishes N and F, which differ only in grouping: -1234.5 with one decimal is "-1,234.5" or
// "-1234.5" under the default-style separators. A precision of 0 leaves the fraction empty, so the
// separator is left out too.
std::string FormatStandardDigits(char letter, const Digits& d, bool negative, const NumberFormat& nf) {
    std::string out = negative && !IsZero(d) ? nf.NegativeSign : "";
    out += letter == 'N' ? Grouped(d.integral, nf.GroupSeparator) : d.integral;
    if (!d.fraction.empty()) out += nf.DecimalSeparator + d.fraction;
    return out;
}

// Takes sign and magnitude apart, which lets signed and unsigned 64-bit values share one path.
// Letters other than D, F, G and N throw FormatError.
std::string FormatInteger(bool negative, std::uint64_t magnitude, std::string_view specifier,
                          const NumberFormat& nf) {
    auto standard = ParseStandard(specifier);
    if (!standard) {
        Sign sign = magnitude == 0 ? Sign::Zero : negative ? Sign::Negative : Sign::Positive;
        return FormatCustom(
            specifier, sign, [&](int decimals) { return FromInteger(magnitude, decimals); },
            [&](const PatternInfo& info, int decimals) {
                return RoundReal(static_cast<double>(magnitude) * ScaleFactor(info), decimals);
            },
            nf);
    }
    std::string sign = negative && magnitude != 0 ? nf.NegativeSign : "";
    switch (standard->letter) {
        case 0:
        case 'G': {
            std::string digits = std::to_string(magnitude);
            // More digits than the precision allows means rounding, which the real formatter does:
            // 12345 with "G2" becomes "1.2E+04". "G0" behaves like a plain "G".
            if (standard->precision > 0 && static_cast<int>(digits.size()) > standard->precision) {
                double v = static_cast<double>(magnitude) * (negative ? -1.0 : 1.0);
                return nf.Format(v, specifier);
            }
            return sign + digits;
        }
        case 'D': {
            std::string digits = std::to_string(magnitude);
            // Padding is done before the sign is added, so -7 with "D3" is "-007".
            if (static_cast<int>(digits.size()) < standard->precision)
                digits.insert(0, static_cast<size_t>(standard->precision) - digits.size(), '0');
            return sign + digits;
        }
        case 'N':
        case 'F': {
            int decimals = standard->precision < 0 ? 2 : standard->precision;
            return FormatStandardDigits(standard->letter, FromInteger(magnitude, decimals), negative, nf);
        }
        default:
            throw FormatError(kInvalidSpec);
    }
}

// Also serves float values widened to double, and isFloat then selects the shorter text. The
// letters differ from those for integers: R is accepted and D throws FormatError.
std::string FormatReal(double value, bool isFloat, std::string_view specifier, const NumberFormat& nf) {
    // NaN and the infinities are handled before the specifier is read, since they have no digits
    // to round or place; even an unsupported letter does not throw for them.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? nf.NegativeSign + "Infinity" : "Infinity";
    auto standard = ParseStandard(specifier);
    if (!standard) {
        Sign sign = value == 0 ? Sign::Zero : value < 0 ? Sign::Negative : Sign::Positive;
        return FormatCustom(
            specifier, sign, [&](int decimals) { return RoundReal(value, decimals); },
            [&](const PatternInfo& info, int decimals) {
                return RoundReal(value * ScaleFactor(info), decimals);
            },
            nf);
    }
    switch (standard->letter) {
        case 0:
        case 'R':
            return ShortestReal(value, isFloat, nf);
        case 'G': {
            if (standard->precision <= 0) return ShortestReal(value, isFloat, nf);
            // Scientific form has one digit before the point, so precision - 1 decimals keep
            // exactly the requested significant digits. Reading the text back gives the rounded
            // value.
            char buf[64];
            auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific,
                                     standard->precision - 1);
            double rounded = 0;
            std::from_chars(buf, res.ptr, rounded);
            // Shortest text of the rounded value, with the precision as the switch to scientific.
            std::string text = ShortestReal(rounded, false, nf);
            // ShortestReal turns to scientific only at its own threshold, while G must do so once
            // the value reaches ten to the precision. 12345 with "G2" rounds to 12000, which is at
            // least 100, so the text is rebuilt from the scientific form.
            if (std::fabs(rounded) >= std::pow(10.0, standard->precision) &&
                text.find('E') == std::string::npos) {
                std::string sci(buf, res.ptr);
                size_t e = sci.find('e');
                std::string m = sci.substr(0, e);
                // Trailing zeros are not shown, and the point goes with the last of them: 100000
                // with "G3" goes from "1.00" through "1." to "1", then "1E+05".
                if (m.find('.') != std::string::npos) {
                    while (m.back() == '0') m.pop_back();
                    if (m.back() == '.') m.pop_back();
                }
                size_t dot = m.find('.');
                if (dot != std::string::npos) m.replace(dot, 1, nf.DecimalSeparator);
                if (!m.empty() && m[0] == '-') m.replace(0, 1, nf.NegativeSign);
                int exponent = std::stoi(sci.substr(e + 1));
                std::string exp = std::to_string(std::abs(exponent));
                if (exp.size() < 2) exp.insert(exp.begin(), '0');
                return m + "E" + (exponent < 0 ? "-" : "+") + exp;
            }
            return text;
        }
        case 'N':
        case 'F': {
            int decimals = standard->precision < 0 ? 2 : standard->precision;
            return FormatStandardDigits(standard->letter, RoundReal(value, decimals), value < 0, nf);
        }
        default:
            throw FormatError(kInvalidSpec);
    }
}

// Covers the ASCII space and the controls from tab to carriage return; the no-break spaces used
// for grouping are not included.
bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
    return s;
}

// Removes the prefix only on a match. An empty prefix counts as no match; otherwise the grouping
// loop in TryParseFloat would go on forever without consuming anything.
bool EatPrefix(std::string_view& s, std::string_view prefix) {
    if (prefix.empty() || s.substr(0, prefix.size()) != prefix) return false;
    s.remove_prefix(prefix.size());
    return true;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

const NumberFormat& NumberFormat::Invariant() {
    static const NumberFormat invariant;
    return invariant;
}

// Chooses only the two separators; the signs keep the defaults of NumberFormat. A value outside
// the listed languages gets comma groups and a decimal point.
NumberFormat NumberFormat::ForLanguage(Localization::Languages language) {
    switch (language) {
        case Languages::Spanish:
        case Languages::German:
        case Languages::Vietnamese:
        case Languages::Indonesian:
            return Make(".", ",");
        case Languages::French:
            // The narrow no-break space takes several bytes in UTF-8, one reason to handle
            // separators as strings rather than single characters.
            return Make("\u202F", ",");
        case Languages::English:
        case Languages::Korean:
        case Languages::Japanese:
        case Languages::Chinese_CN:
        case Languages::Chinese_TW:
        case Languages::Filipino:
        case Languages::Arabic:
        default:
            return Make(",", ".");
    }
}

const NumberFormat& NumberFormat::Current() {
    return CurrentSlot();
}

void NumberFormat::SetCurrent(NumberFormat format) {
    // Assigns into the shared object, so a reference obtained earlier from Current shows the new
    // format as well.
    CurrentSlot() = std::move(format);
}

void NumberFormat::SetCurrentLanguage(Localization::Languages language) {
    SetCurrent(ForLanguage(language));
}

std::string NumberFormat::Format(std::int64_t value, std::string_view specifier) const {
    // Negating in unsigned arithmetic is defined even for the lowest value, whose magnitude
    // 9223372036854775808 does not fit into int64.
    std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return FormatInteger(value < 0, magnitude, specifier, *this);
}

std::string NumberFormat::Format(std::uint64_t value, std::string_view specifier) const {
    return FormatInteger(false, value, specifier, *this);
}

std::string NumberFormat::Format(double value, std::string_view specifier) const {
    return FormatReal(value, false, specifier, *this);
}

std::string NumberFormat::Format(float value, std::string_view specifier) const {
    return FormatReal(static_cast<double>(value), true, specifier, *this);
}

// Accepts surrounding white space, one leading sign and then digits alone. Group separators are
// refused, so "1,000" yields nothing, as does a space between sign and digits.
std::optional<std::int32_t> NumberFormat::TryParseInt32(std::string_view text) const {
    std::string_view s = Trim(text);
    bool negative = false;
    if (EatPrefix(s, NegativeSign))
        negative = true;
    else
        EatPrefix(s, PositiveSign);
    if (s.empty()) return std::nullopt;
    std::int64_t magnitude = 0;
    for (char c : s) {
        if (!IsDigit(c)) return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        // Checking after each digit keeps the 64-bit sum from overflowing on long input. One above
        // the maximum is let through for -2147483648; the later check refuses it when positive.
        if (magnitude > static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1)
            return std::nullopt;
    }
    std::int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// Builds a canonical text with '-', '.' and 'e' from the localised one, because std::from_chars
// knows no other separators. With German separators "1.234,5" becomes "1234.5".
std::optional<float> NumberFormat::TryParseFloat(std::string_view text) const {
    std::string_view s = Trim(text);
    bool negative = false;
    if (EatPrefix(s, NegativeSign))
        negative = true;
    else
        EatPrefix(s, PositiveSign);
    if (EqualsNoCase(s, "Infinity") || s == "\u221E")
        return negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    if (EqualsNoCase(s, "NaN")) return std::numeric_limits<float>::quiet_NaN();

    std::vector<std::string_view> groups{GroupSeparator};
    // A format grouping with a no-break space also accepts the other no-break space and the
    // ordinary one.
    if (GroupSeparator == "\u202F" || GroupSeparator == "\u00A0") groups = {"\u202F", "\u00A0", " "};

    std::string canonical = negative ? "-" : "";
    size_t digits = 0;
    size_t intDigits = 0;
    while (!s.empty()) {
        if (IsDigit(s.front())) {
            canonical += s.front();
            s.remove_prefix(1);
            ++digits;
            ++intDigits;
            continue;
        }
        // Tested before the group separators, so the decimal separator wins if the two are equal.
        if (!DecimalSeparator.empty() && s.substr(0, DecimalSeparator.size()) == DecimalSeparator) break;
        bool grouped = false;
        // A group separator needs a digit before it, but group sizes are not checked: "1,2,3"
        // reads as 123.
        if (intDigits > 0) {
            for (auto g : groups)
                if (EatPrefix(s, g)) {
                    grouped = true;
                    break;
                }
        }
        if (!grouped) break;
    }
    if (EatPrefix(s, DecimalSeparator)) {
        canonical += '.';
        while (!s.empty() && IsDigit(s.front())) {
            canonical += s.front();
            s.remove_prefix(1);
            ++digits;
        }
    }
    // One digit on either side of the separator is enough: ".5" passes, a lone separator or "e5"
    // does not.
    if (digits == 0) return std::nullopt;
    if (!s.empty() && (s.front() == 'e' || s.front() == 'E')) {
        canonical += 'e';
        s.remove_prefix(1);
        if (EatPrefix(s, NegativeSign))
            canonical += '-';
        else
            EatPrefix(s, PositiveSign);
        size_t expDigits = 0;
        while (!s.empty() && IsDigit(s.front())) {
            canonical += s.front();
            s.remove_prefix(1);
            ++expDigits;
        }
        // An exponent mark without digits, as in "1e", makes the whole text invalid.
        if (expDigits == 0) return std::nullopt;
    }
    if (!s.empty()) return std::nullopt;

    float value = 0;
    const char* first = canonical.data();
    const char* last = first + canonical.size();
    auto res = std::from_chars(first, last, value);
    // The same error is reported for values too large and too small for a float, so a second
    // reading as double tells them apart: 1e-50 becomes zero with its sign kept, 1e50 is refused.
    // Beyond the range of double too, a negative exponent in the text decides.
    if (res.ec == std::errc::result_out_of_range) {
        double wide = 0;
        auto wideRes = std::from_chars(first, last, wide);
        bool tiny =
            wideRes.ec == std::errc{} ? std::fabs(wide) < 1.0 : canonical.find("e-") != std::string::npos;
        if (!tiny) return std::nullopt;
        return negative ? -0.0f : 0.0f;
    }
    if (res.ec != std::errc{} || res.ptr != last) return std::nullopt;
    return value;
}

}  // namespace core
