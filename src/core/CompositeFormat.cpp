/*
 * Expands composite format strings in one pass from left to right. Literal text is copied, and
 * each item in braces is cut into an index, an optional alignment and an optional specifier; the
 * chosen argument then writes itself through the number format and is padded to the width.
 * Text-only arguments are first wrapped as FormatArg and take the same path. A malformed item or a
 * lone closing brace throws FormatError, so a half-built text never reaches the caller.
 */
#include "core/CompositeFormat.h"

#include "core/NumberFormat.h"

namespace core {

namespace {

constexpr const char* kBadFormat = "Input string was not in a correct format.";

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view TrimSpaces(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Takes digits only: an empty text, a sign or an inner space throws. The limit is tested after
// each digit, so n is below 1000000 before the next multiplication and cannot overflow.
size_t ParseCount(std::string_view digits) {
    if (digits.empty()) throw FormatError(kBadFormat);
    size_t n = 0;
    for (char d : digits) {
        if (!IsDigit(d)) throw FormatError(kBadFormat);
        n = n * 10 + static_cast<size_t>(d - '0');
        // Matches the .NET limit; also keeps a typo from asking for gigabytes of padding.
        if (n >= 1000000) throw FormatError(kBadFormat);
    }
    return n;
}

// Display width in characters, counting each UTF-8 sequence once.
size_t Width(const std::string& s) {
    size_t n = 0;
    // UTF-8 continuation bytes have 10 as their top bits and are skipped, so "é" (C3 A9) counts as
    // 1.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

std::string FormatArg::Write(std::string_view specifier, const NumberFormat& format) const {
    return std::visit(
        [&](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else {
                return format.Format(v, specifier);
            }
        },
        value_);
}

std::string FormatComposite(std::string_view f, const std::vector<std::string>& args) {
    std::vector<FormatArg> typed;
    typed.reserve(args.size());
    for (const auto& a : args) typed.emplace_back(a);
    return FormatComposite(f, typed, NumberFormat::Current());
}

const NumberFormat& CurrentNumberFormat() {
    return NumberFormat::Current();
}

std::string FormatComposite(std::string_view f, const std::vector<FormatArg>& args, const NumberFormat& nf) {
    std::string out;
    out.reserve(f.size() + 16);
    for (size_t i = 0; i < f.size(); ++i) {
        char c = f[i];
        if (c == '{') {
            if (i + 1 < f.size() && f[i + 1] == '{') {
                out += '{';
                ++i;
                continue;
            }
            // The item ends at the first closing brace, so a specifier cannot contain one.
            // "{1,6:F1}" gives the specifier "F1" and the head "1,6", then index 1 and width 6.
            size_t close = f.find('}', i);
            if (close == std::string_view::npos) throw FormatError(kBadFormat);
            std::string_view item = f.substr(i + 1, close - i - 1);
            size_t colon = item.find(':');
            std::string_view specifier =
                colon == std::string_view::npos ? std::string_view{} : item.substr(colon + 1);
            // The comma is searched for only in front of the colon, so one inside the specifier is
            // not taken for an alignment. Without a colon, npos makes the head the whole item.
            std::string_view head = item.substr(0, colon);
            size_t comma = head.find(',');
            size_t index = ParseCount(TrimSpaces(head.substr(0, comma)));
            bool left = false;
            size_t width = 0;
            if (comma != std::string_view::npos) {
                std::string_view align = TrimSpaces(head.substr(comma + 1));
                // The minus is removed here because ParseCount refuses signs: "-8" becomes
                // left-aligned with width 8. An empty alignment, as in "{0,}", still throws.
                if (!align.empty() && align.front() == '-') {
                    left = true;
                    align.remove_prefix(1);
                }
                width = ParseCount(align);
            }
            if (index >= args.size())
                throw FormatError(
                    "Index (zero based) must be greater than or equal to zero and less than the "
                    "size of the argument list.");
            std::string text = args[index].Write(specifier, nf);
            size_t w = Width(text);
            // Testing w < width first keeps the unsigned subtraction from wrapping; a text wider
            // than its field is kept whole. "abc" in "{0,-8}" gets 5 spaces after it.
            if (w < width && !left) out.append(width - w, ' ');
            out += text;
            if (w < width && left) out.append(width - w, ' ');
            i = close;
        } else if (c == '}') {
            if (i + 1 < f.size() && f[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            throw FormatError(kBadFormat);
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace core
