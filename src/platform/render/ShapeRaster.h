#pragma once
#include <memory>
#include <string>

#include "platform/engine/Sprite.h"
#include "platform/render/PixelBuffer.h"
#include "platform/render/ShapeStyle.h"

namespace engine {

// Drawn shapes with anti-aliased edges; the sprites are rasterised at the size they are drawn at.
// The bitmap is width x height; a shadow's spread is taken inside it, so the body shrinks by
// ShadowMargins on the sides the shadow reaches.
class ShapeRaster {
public:
    static std::shared_ptr<Sprite> RoundedRect(std::string name, int width, int height, float radius,
                                               const ShapeStyle& style);
    // A circle when width == height.
    static std::shared_ptr<Sprite> Ellipse(std::string name, int width, int height, const ShapeStyle& style);
    // A rounded rectangle whose short side is fully round.
    static std::shared_ptr<Sprite> Pill(std::string name, int width, int height, const ShapeStyle& style);

    // Left, top, right, bottom pixels given to the shadow.
    static glm::vec4 ShadowMargins(const ShapeStyle& style);

    enum class Kind { RoundedRect, Ellipse, Pill };
    // Spans well inside or outside the outline are filled whole; EveryPixel works out the distance at
    // each pixel instead, the plain method (benchmarks and tests compare the two).
    enum class Method { Spans, EveryPixel };
    static PixelBuffer Rasterize(Kind kind, int width, int height, float radius, const ShapeStyle& style,
                                 Method method = Method::Spans);
};

}  // namespace engine
