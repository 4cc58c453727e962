#include "platform/render/PolygonRaster.h"

#include "platform/render/RasterMath.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/render/ShapeRaster.h"

namespace engine {

namespace {

using raster::Coverage;
using raster::Over;
using raster::SmoothStep;

// Signed distance to a closed polygon (negative inside, by the even-odd rule), exact near the edges.
float PolygonDistance(glm::vec2 p, const std::vector<glm::vec2>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    bool inside = false;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        glm::vec2 e = v[j] - v[i];
        glm::vec2 w = p - v[i];
        float len = glm::dot(e, e);
        glm::vec2 b = w - e * (len > 0 ? std::clamp(glm::dot(w, e) / len, 0.f, 1.f) : 0.f);
        d = std::min(d, glm::dot(b, b));
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return (inside ? -1.f : 1.f) * std::sqrt(d);
}

}  // namespace

PixelBuffer PolygonRaster::Rasterize(const std::vector<glm::vec2>& points, int width, int height,
                                     const ShapeStyle& style) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("A drawn shape needs a positive size");
    if (points.size() < 3) throw std::invalid_argument("A polygon needs at least three points");
    glm::vec4 m = ShapeRaster::ShadowMargins(style);
    glm::vec2 min(m.x, m.y);
    glm::vec2 max(static_cast<float>(width) - m.z, static_cast<float>(height) - m.w);
    max = glm::max(max, min + glm::vec2(1.f));
    std::vector<glm::vec2> v;
    v.reserve(points.size());
    float top = max.y, bottomY = min.y;
    for (glm::vec2 p : points) {
        v.push_back(min + p * (max - min));
        top = std::min(top, v.back().y);
        bottomY = std::max(bottomY, v.back().y);
    }

    const float outline = std::max(0.f, style.outlineWidth);
    const Color bottom = style.fillBottom.value_or(style.fill);
    PixelBuffer out(width, height);
    for (int y = 0; y < height; ++y) {
        float py = static_cast<float>(y) + 0.5f;
        // The gradient spans the polygon itself, as it spans the other shapes' bodies.
        float t = bottomY > top ? std::clamp((py - top) / (bottomY - top), 0.f, 1.f) : 0.f;
        Color fill = Color::Lerp(style.fill, bottom, t);
        for (int x = 0; x < width; ++x) {
            glm::vec2 p(static_cast<float>(x) + 0.5f, py);
            float d = PolygonDistance(p, v);
            Color shape = fill;
            if (outline > 0) shape = Color::Lerp(style.outline, fill, Coverage(d + outline));
            shape.a *= Coverage(d);
            Color pixel = shape;
            if (style.shadow) {
                const ShapeShadow& s = *style.shadow;
                float ds = PolygonDistance(p - s.offset, v);
                float a = s.blur > 0 ? 1.f - SmoothStep(-s.blur, s.blur, ds) : Coverage(ds);
                pixel = Over(shape, s.color.WithAlpha(s.color.a * a));
            }
            if (pixel.a <= 0.f) pixel = (outline > 0 ? style.outline : fill).WithAlpha(0.f);
            out.At(x, y) = PackColor(pixel);
        }
    }
    return out;
}

}  // namespace engine
