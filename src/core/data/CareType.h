#pragma once
#include <cstdint>

// The pet's four care values; all read high as good.
enum class CareType : std::int32_t { None = -1, Play = 0, Hungry = 1, Sleepy = 2, Clearness = 3 };
