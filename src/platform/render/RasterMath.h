#pragma once
#include <algorithm>

#include "platform/engine/Color.h"

namespace engine::raster {

// Anti-aliased coverage of a pixel whose centre lies `distance` outside an edge (negative: inside).
inline float Coverage(float distance) {
    return std::clamp(0.5f - distance, 0.f, 1.f);
}

inline float SmoothStep(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

// Straight-alpha "top over under".
inline Color Over(const Color& top, const Color& under) {
    float a = top.a + under.a * (1.f - top.a);
    if (a <= 1e-6f) return {top.r, top.g, top.b, 0.f};
    auto ch = [&](float t, float u) { return (t * top.a + u * under.a * (1.f - top.a)) / a; };
    return {ch(top.r, under.r), ch(top.g, under.g), ch(top.b, under.b), a};
}

}  // namespace engine::raster
