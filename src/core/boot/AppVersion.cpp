/*
 * Parses dotted version text into two to four numbers, prints them back and orders versions part
 * by part.
 */
#include "core/boot/AppVersion.h"

#include <charconv>

std::optional<AppVersion> AppVersion::Parse(std::string_view text) {
    AppVersion v;
    size_t start = 0;
    while (true) {
        size_t dot = text.find('.', start);
        std::string_view part = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        // Nine digits at most keep a part within a 32-bit int. The empty check refuses "", "1..2"
        // and "1.2.".
        if (part.empty() || part.size() > 9) return std::nullopt;
        int n = 0;
        auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), n);
        // Parsing stops at the first character that is not a digit, so "2b" leaves ptr short of
        // the end and is refused.
        if (ec != std::errc{} || ptr != part.data() + part.size() || n < 0) return std::nullopt;
        v.parts.push_back(n);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (v.parts.size() < 2 || v.parts.size() > 4) return std::nullopt;
    return v;
}

std::string AppVersion::ToString() const {
    std::string s;
    for (size_t i = 0; i < parts.size(); ++i) s += (i ? "." : "") + std::to_string(parts[i]);
    return s;
}

std::strong_ordering AppVersion::operator<=>(const AppVersion& o) const {
    size_t n = std::max(parts.size(), o.parts.size());
    for (size_t i = 0; i < n; ++i) {
        // A missing part counts as -1, below a real 0, so 1.2 sorts before 1.2.0 and the two are
        // not equal.
        int a = i < parts.size() ? parts[i] : -1;
        int b = i < o.parts.size() ? o.parts[i] : -1;
        if (a != b) return a <=> b;
    }
    return std::strong_ordering::equal;
}
