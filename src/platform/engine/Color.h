/*
 * A constexpr colour value whose blending and multiplication work channel by channel, alpha
 * included, without clamping.
 */
#pragma once
#include <cstdint>
#include <string_view>

namespace engine {

// Linear 0..1 RGBA colour.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}

    // From 0xRRGGBB (alpha 1) or with an explicit alpha.
    static constexpr Color FromHex(uint32_t rgb, float alpha = 1.f) {
        // Each byte is shifted down, masked and divided by 255: 0xFF8000 gives r = 1, g = 128/255
        // (about 0.502) and b = 0. Bits above the low 24 are ignored.
        return Color(((rgb >> 16) & 0xFF) / 255.f, ((rgb >> 8) & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, alpha);
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    // A t outside 0..1 extrapolates: from 0 to 1 with t = 1.5 gives 1.5.
    static constexpr Color Lerp(const Color& a, const Color& b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

}  // namespace engine
