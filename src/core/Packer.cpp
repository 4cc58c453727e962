/*
 * Scales each channel to whole steps and stacks them in one float, first channel lowest; the
 * largest sum, 16777215, is still exact.
 */
#include "core/Packer.h"

#include <algorithm>
#include <cmath>

namespace core {

namespace {
int Quantise(float v, float steps) {
    // NaN would pass through clamp, so it becomes 0 first.
    float clamped = std::clamp(std::isnan(v) ? 0.f : v, 0.f, 1.f);
    return static_cast<int>(std::floor(clamped * steps));
}
}  // namespace

float Packer::ToFloat(float x, float y, float z) {
    return static_cast<float>(Quantise(x, 255) + Quantise(y, 255) * 256 + Quantise(z, 255) * 65536);
}

float Packer::ToFloat(float x, float y) {
    return static_cast<float>(Quantise(x, 4095) + Quantise(y, 4095) * 4096);
}

}  // namespace core
