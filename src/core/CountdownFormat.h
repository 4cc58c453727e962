#pragma once
#include <string>
#include <string_view>

#include "platform/engine/TimeSpan.h"

namespace core {

// The countdown text every timer of the game shows: "mm:ss" below an hour, "h:mm:ss" from one hour up
// ("1:01:40"), whole seconds (a part second is dropped), and "00:00" for a time that is up or negative.
std::string FormatCountdown(engine::TimeSpan remaining);

// A .NET-style custom time-span format: "d".."dddddddd" days, "h"/"hh" hours of the day, "m"/"mm"
// minutes, "s"/"ss" seconds, "f".."fffffff" fractions, '\' escapes the next character and quotes
// enclose literal text; any other character stands as it is. A negative span counts as zero.
// The default countdown format "mm\:ss" is written by FormatCountdown, so it shows hours too.
std::string FormatTimeSpan(engine::TimeSpan span, std::string_view format);

inline constexpr std::string_view kCountdownFormat = "mm\\:ss";

}  // namespace core
