#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/PixelBuffer.h"
#include "platform/render/ShapeRaster.h"
#include "platform/render/ShapeStyle.h"

namespace engine {

// Rasterises a filled polygon with anti-aliased edges, shaded like the other drawn shapes
// (fill or gradient, inner outline, soft shadow taken inside the bitmap).
class PolygonRaster {
public:
    // points are 0..1 of the shape's box (the bitmap less the shadow's margins); at least three.
    // method as ShapeRaster's.
    static PixelBuffer Rasterize(const std::vector<glm::vec2>& points, int width, int height,
                                 const ShapeStyle& style,
                                 ShapeRaster::Method method = ShapeRaster::Method::Spans);
};

}  // namespace engine
