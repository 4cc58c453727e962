#pragma once
#include <string_view>

namespace Data {

// The care loop's seconds per point, from the common table. The defaults are the care loop's own.
struct CareIntervals {
    float playDecreaseInterval = 2.f;
    float hungryDecreaseInterval = 2.f;
    float sleepyDecreaseInterval = 2.f;
    float clearnessDecreaseInterval = 2.f;
    float sleepIncreaseInterval = 1.f;

    // Each interval from its common value ("play_decrease_interval", "hungry_decrease_interval",
    // "sleepy_decrease_interval", "clearness_decrease_interval", "sleep_increase_interval"). A value
    // that is missing, not a number or not above 0 keeps the default and logs an error naming the
    // key: an interval of 0 would make the care loop apply endless points.
    static CareIntervals FromCommonTable(const CareIntervals& defaults);
    static CareIntervals FromCommonTable();

    // One such value: the common value as seconds when it is a positive number, else fallback (logged).
    static float ReadSeconds(std::string_view key, float fallback);
};

}  // namespace Data
