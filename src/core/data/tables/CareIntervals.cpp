/*
 * Builds the care loop's intervals from text in the common table. FromCommonTable calls
 * ReadSeconds once per interval, which asks the loader for the text, has ParseSeconds convert it
 * and then checks the number. Each interval falls back on its own, so one bad value leaves the
 * others as the table has them.
 */
#include "core/data/tables/CareIntervals.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "core/CompositeFormat.h"
#include "core/Logger.h"
#include "core/data/DataTableLoader.h"

namespace Data {
namespace {

// Spaces and tabs at both ends are dropped, then the whole remainder has to be a number: " 2.5 "
// gives 2.5, while "2.5s" stops at the "s" and gives nullopt. The sign and finiteness are left for
// ReadSeconds to check.
std::optional<float> ParseSeconds(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    float value = 0.f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

float CareIntervals::ReadSeconds(std::string_view key, float fallback) {
    auto* loader = DataTableLoader::Instance();
    // Without a loader the result is the same as for an absent key, so the fallback applies and
    // the same message is logged.
    const std::optional<std::string> text =
        loader ? loader->TryGetCommonValue(std::string(key)) : std::nullopt;
    if (!text) {
        CustomLogger::Logger::LogError("Common value \"" + std::string(key) +
                                       "\" is missing; the care loop uses " + core::ToText(fallback) + " s");
        return fallback;
    }
    const auto seconds = ParseSeconds(*text);
    // from_chars accepts "inf" and "nan", and a NaN would pass the <= 0 test, hence the separate
    // finiteness check.
    if (!seconds || !std::isfinite(*seconds) || *seconds <= 0.f) {
        CustomLogger::Logger::LogError("Common value \"" + std::string(key) + "\" = \"" + *text +
                                       "\" is not a positive number of seconds; the care loop uses " +
                                       core::ToText(fallback) + " s");
        return fallback;
    }
    return *seconds;
}

CareIntervals CareIntervals::FromCommonTable(const CareIntervals& defaults) {
    CareIntervals result;
    result.playDecreaseInterval = ReadSeconds("play_decrease_interval", defaults.playDecreaseInterval);
    result.hungryDecreaseInterval = ReadSeconds("hungry_decrease_interval", defaults.hungryDecreaseInterval);
    result.sleepyDecreaseInterval = ReadSeconds("sleepy_decrease_interval", defaults.sleepyDecreaseInterval);
    result.clearnessDecreaseInterval =
        ReadSeconds("clearness_decrease_interval", defaults.clearnessDecreaseInterval);
    result.sleepIncreaseInterval = ReadSeconds("sleep_increase_interval", defaults.sleepIncreaseInterval);
    return result;
}

CareIntervals CareIntervals::FromCommonTable() {
    return FromCommonTable(CareIntervals{});
}

}  // namespace Data
