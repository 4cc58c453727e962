/*
 * Writes time spans as text, either as the fixed countdown or by walking a custom format in runs
 * of equal characters. Both ways clamp a negative span to zero before splitting it into parts.
 */
#include "core/CountdownFormat.h"

#include <cstdint>
#include <cstdio>

namespace core {

namespace {

// Pads on the left and never cuts: 5 with 2 digits gives "05", 123 stays "123". Zeros would land
// before a minus sign, so callers pass no negative value.
std::string Padded(std::int64_t value, size_t digits) {
    std::string s = std::to_string(value);
    if (s.size() < digits) s.insert(0, digits - s.size(), '0');
    return s;
}

}  // namespace

std::string FormatCountdown(engine::TimeSpan remaining) {
    const std::int64_t total =
        remaining.Ticks() < 0 ? 0 : remaining.Ticks() / engine::TimeSpan::TicksPerSecond;
    // For 3700 seconds: 3700 / 3600 = 1 hour, 61 % 60 = 1 minute and 3700 % 60 = 40 seconds,
    // giving "1:01:40".
    const std::int64_t hours = total / 3600, minutes = total / 60 % 60, seconds = total % 60;
    if (hours > 0) return std::to_string(hours) + ":" + Padded(minutes, 2) + ":" + Padded(seconds, 2);
    return Padded(minutes, 2) + ":" + Padded(seconds, 2);
}

std::string FormatTimeSpan(engine::TimeSpan span, std::string_view format) {
    if (format == kCountdownFormat) return FormatCountdown(span);
    if (span.Ticks() < 0) span = engine::TimeSpan::Zero();
    std::string out;
    for (size_t i = 0; i < format.size();) {
        const char c = format[i];
        if (c == '\\') {
            // A backslash at the very end writes nothing, and the step of 2 ends the loop.
            if (i + 1 < format.size()) out += format[i + 1];
            i += 2;
            continue;
        }
        if (c == '\'' || c == '"') {
            const size_t end = format.find(c, i + 1);
            // An unclosed quote takes the rest of the format as literal text.
            const size_t stop = end == std::string_view::npos ? format.size() : end;
            out.append(format.substr(i + 1, stop - i - 1));
            i = stop + 1;
            continue;
        }
        size_t run = 1;
        while (i + run < format.size() && format[i + run] == c) ++run;
        switch (c) {
            case 'd':
                out += Padded(span.Days(), run);
                break;
            case 'h':
                out += Padded(span.Hours(), run > 1 ? 2 : 1);
                break;
            case 'm':
                out += Padded(span.Minutes(), run > 1 ? 2 : 1);
                break;
            case 's':
                out += Padded(span.Seconds(), run > 1 ? 2 : 1);
                break;
            case 'f': {
                const size_t digits = run > 7 ? 7 : run;
                std::int64_t fraction = span.Ticks() % engine::TimeSpan::TicksPerSecond;
                // The fraction is treated as seven digits and cut, not rounded: for "ff", 2590000
                // is divided by 10 five times and gives "25".
                for (size_t k = digits; k < 7; ++k) fraction /= 10;
                out += Padded(fraction, digits);
                break;
            }
            default:
                out.append(run, c);
                break;
        }
        i += run;
    }
    return out;
}

}  // namespace core
