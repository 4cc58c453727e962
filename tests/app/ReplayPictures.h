#pragma once
#include <filesystem>

namespace testing_support {

// Whether a PNG written by a replay is a whole 540x960 window of more than one colour.
bool IsAPicture(const std::filesystem::path& png);
// The mean brightness (0..1) of a PNG; 0 when it cannot be read.
double MeanLight(const std::filesystem::path& png);

}  // namespace testing_support
