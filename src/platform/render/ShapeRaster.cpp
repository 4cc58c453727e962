#include "platform/render/ShapeRaster.h"

#include "platform/render/RasterMath.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

using raster::Coverage;
using raster::Over;
using raster::SmoothStep;

struct Body {
    glm::vec2 center;
    glm::vec2 half;
    float radius;
};

float RoundedBoxDistance(glm::vec2 p, const Body& b) {
    glm::vec2 q = glm::abs(p - b.center) - (b.half - glm::vec2(b.radius));
    return glm::length(glm::max(q, glm::vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - b.radius;
}

// Close to the true distance near the outline, which is all anti-aliasing needs.
float EllipseDistance(glm::vec2 p, const Body& b) {
    glm::vec2 d = p - b.center;
    float k0 = glm::length(d / b.half);
    float k1 = glm::length(d / (b.half * b.half));
    if (k1 < 1e-6f) return -std::min(b.half.x, b.half.y);
    return k0 * (k0 - 1.f) / k1;
}

}  // namespace

glm::vec4 ShapeRaster::ShadowMargins(const ShapeStyle& style) {
    if (!style.shadow) return glm::vec4(0.f);
    const ShapeShadow& s = *style.shadow;
    float blur = std::max(0.f, s.blur);
    return {std::max(0.f, blur - s.offset.x), std::max(0.f, blur - s.offset.y),
            std::max(0.f, blur + s.offset.x), std::max(0.f, blur + s.offset.y)};
}

PixelBuffer ShapeRaster::Rasterize(Kind kind, int width, int height, float radius, const ShapeStyle& style) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("A drawn shape needs a positive size");
    glm::vec4 m = ShadowMargins(style);
    glm::vec2 min(m.x, m.y);
    glm::vec2 max(static_cast<float>(width) - m.z, static_cast<float>(height) - m.w);
    max = glm::max(max, min + glm::vec2(1.f));
    Body body{(min + max) * 0.5f, (max - min) * 0.5f, 0.f};
    float shortHalf = std::min(body.half.x, body.half.y);
    body.radius = kind == Kind::Pill ? shortHalf : std::clamp(radius, 0.f, shortHalf);
    auto distance = [&](glm::vec2 p) {
        return kind == Kind::Ellipse ? EllipseDistance(p, body) : RoundedBoxDistance(p, body);
    };

    const float outline = std::max(0.f, style.outlineWidth);
    const Color bottom = style.fillBottom.value_or(style.fill);
    PixelBuffer out(width, height);
    for (int y = 0; y < height; ++y) {
        float py = static_cast<float>(y) + 0.5f;
        float t = std::clamp((py - min.y) / (max.y - min.y), 0.f, 1.f);
        Color fill = Color::Lerp(style.fill, bottom, t);
        for (int x = 0; x < width; ++x) {
            glm::vec2 p(static_cast<float>(x) + 0.5f, py);
            float d = distance(p);
            Color shape = fill;
            if (outline > 0) shape = Color::Lerp(style.outline, fill, Coverage(d + outline));
            shape.a *= Coverage(d);
            Color pixel = shape;
            if (style.shadow) {
                const ShapeShadow& s = *style.shadow;
                float ds = distance(p - s.offset);
                float a = s.blur > 0 ? 1.f - SmoothStep(-s.blur, s.blur, ds) : Coverage(ds);
                pixel = Over(shape, s.color.WithAlpha(s.color.a * a));
            }
            // Fully clear pixels keep the edge colour so filtering at the rim does not darken it.
            if (pixel.a <= 0.f) pixel = (outline > 0 ? style.outline : fill).WithAlpha(0.f);
            out.At(x, y) = PackColor(pixel);
        }
    }
    return out;
}

namespace {
// Drawn at the size it is shown at: radius, outline and shadow scale with the smaller side's factor.
std::shared_ptr<Sprite> Drawn(std::string name, ShapeRaster::Kind kind, int width, int height, float radius,
                              const ShapeStyle& style) {
    width = std::max(1, width);
    height = std::max(1, height);
    return Sprite::CreateDrawn(std::move(name), width, height, [=](int w, int h) {
        const float k = std::min(static_cast<float>(w) / static_cast<float>(width),
                                 static_cast<float>(h) / static_cast<float>(height));
        return ShapeRaster::Rasterize(kind, w, h, radius * k, style.ScaledBy(k)).pixels;
    });
}
}  // namespace

std::shared_ptr<Sprite> ShapeRaster::RoundedRect(std::string name, int width, int height, float radius,
                                                 const ShapeStyle& style) {
    return Drawn(std::move(name), Kind::RoundedRect, width, height, radius, style);
}

std::shared_ptr<Sprite> ShapeRaster::Ellipse(std::string name, int width, int height,
                                             const ShapeStyle& style) {
    return Drawn(std::move(name), Kind::Ellipse, width, height, 0.f, style);
}

std::shared_ptr<Sprite> ShapeRaster::Pill(std::string name, int width, int height, const ShapeStyle& style) {
    return Drawn(std::move(name), Kind::Pill, width, height, 0.f, style);
}

}  // namespace engine
