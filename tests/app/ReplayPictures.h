#pragma once
#include <filesystem>

namespace testing_support {

// Whether a PNG written by a replay is a whole 540x960 window of more than one colour.
bool IsAPicture(const std::filesystem::path& png);
// The mean brightness (0..1) of a PNG; 0 when it cannot be read.
double MeanLight(const std::filesystem::path& png);
// The share (0..1) of the pixels of a rectangle (pixels from the top left) that differ between two PNGs of
// the same size; 0 when either cannot be read or their sizes differ.
double ChangedShare(const std::filesystem::path& a, const std::filesystem::path& b, int x, int y, int w,
                    int h);
// The share (0..1) of the pixels in the rectangle (left, top, width, height in window pixels) that are
// white, as a popup's panel is; 0 when the PNG cannot be read.
double WhiteShareIn(const std::filesystem::path& png, int left, int top, int width, int height);

}  // namespace testing_support
