#include "platform/render/ShapeRows.h"

#include <algorithm>

#include "platform/render/RasterMath.h"

namespace engine::raster {

namespace {

// One channel to a byte, rounded to nearest (the values are never negative).
uint32_t Byte(float v) {
    return static_cast<uint32_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

uint32_t Pack(const Color& c) {
    return (Byte(c.a) << 24) | (Byte(c.r) << 16) | (Byte(c.g) << 8) | Byte(c.b);
}

}  // namespace

ShapeRows::ShapeRows(int width, const ShapeStyle& style, bool everyPixel)
    : style_(style),
      everyPixel_(everyPixel),
      outline_(std::max(0.f, style.outlineWidth)),
      // Past these the coverages are 0 or 1; a little more keeps rounding on the safe side.
      shapeBand_(outline_ + 0.5f + 0.01f),
      shadowBand_(style.shadow ? (style.shadow->blur > 0 ? style.shadow->blur : 0.5f) + 0.01f : 0.f),
      shape_(static_cast<size_t>(std::max(0, width)), Zone::Out),
      shadow_(static_cast<size_t>(std::max(0, width)), Zone::Out) {}

void ShapeRows::ResetZones() {
    std::fill(shape_.begin(), shape_.end(), Zone::Out);
    std::fill(shadow_.begin(), shadow_.end(), Zone::Out);
}

uint32_t ShapeRows::Pixel(const Color& fill, float d, float ds) const {
    Color shape = fill;
    if (outline_ > 0) shape = Color::Lerp(style_.outline, fill, Coverage(d + outline_));
    shape.a *= Coverage(d);
    Color pixel = shape;
    if (style_.shadow) {
        const ShapeShadow& s = *style_.shadow;
        const float a = s.blur > 0 ? 1.f - SmoothStep(-s.blur, s.blur, ds) : Coverage(ds);
        pixel = Over(shape, s.color.WithAlpha(s.color.a * a));
    }
    // Fully clear pixels keep the edge colour so filtering at the rim does not darken it.
    if (pixel.a <= 0.f) pixel = (outline_ > 0 ? style_.outline : fill).WithAlpha(0.f);
    return Pack(pixel);
}

void MarkZones(Zone* zones, int width, int from, int to, Zone z) {
    from = std::max(from, 0);
    to = std::min(to, width);
    if (from < to) std::fill(zones + from, zones + to, z);
}

}  // namespace engine::raster
