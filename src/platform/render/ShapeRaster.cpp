/*
 * Draws rounded boxes, pills and ellipses with smooth edges from signed distances, which are
 * negative inside the outline. Rasterize shrinks the body to make room for the shadow, then
 * searches each row for the pixels near the edge and well inside, and lets ShapeRows colour them.
 * The sprite makers share Drawn, whose callback runs Rasterize at the size asked for.
 */
#include "platform/render/ShapeRaster.h"

#include "platform/render/RasterMath.h"
#include "platform/render/ShapeRows.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace engine {

namespace {

// Rasterize keeps radius between 0 and the smaller half; a larger one would turn the inner box of
// RoundedBoxDistance negative. EllipseDistance does not read it.
struct Body {
    glm::vec2 center;
    glm::vec2 half;
    float radius;
};

// Measures to the box shrunk by the radius, then takes the radius off, which rounds the corners.
// With half (10, 5), radius 2 and p 12 right of the centre, q is (4, -3) and the result 4 + 0 - 2
// = 2.
float RoundedBoxDistance(glm::vec2 p, const Body& b) {
    glm::vec2 q = glm::abs(p - b.center) - (b.half - glm::vec2(b.radius));
    return glm::length(glm::max(q, glm::vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - b.radius;
}

// Close to the true distance near the outline, which is all anti-aliasing needs.
float EllipseDistance(glm::vec2 p, const Body& b) {
    glm::vec2 d = p - b.center;
    float k0 = glm::length(d / b.half);
    float k1 = glm::length(d / (b.half * b.half));
    // At the centre both lengths are 0 and the division below would be 0 / 0; the smaller half is
    // the depth there.
    if (k1 < 1e-6f) return -std::min(b.half.x, b.half.y);
    return k0 * (k0 - 1.f) / k1;
}

}  // namespace

// An offset takes room from one side and adds it to the other: offset (0, 6) with blur 12 gives
// left 12, top 6, right 12, bottom 18.
glm::vec4 ShapeRaster::ShadowMargins(const ShapeStyle& style) {
    if (!style.shadow) return glm::vec4(0.f);
    const ShapeShadow& s = *style.shadow;
    float blur = std::max(0.f, s.blur);
    return {std::max(0.f, blur - s.offset.x), std::max(0.f, blur - s.offset.y),
            std::max(0.f, blur + s.offset.x), std::max(0.f, blur + s.offset.y)};
}

namespace {

// The pixels [first, end) of a row whose centres' f is at most t, for an f that falls towards the
// row's point nearest the shape's centre (at x = centre) and rises past it, as the distance to a
// convex, mirror-symmetric shape does.
template <class F>
std::pair<int, int> Below(float t, float centre, int width, F f) {
    // When no pixel qualifies this pair comes back unchanged, and MarkZones marks nothing because
    // first is not below end.
    int first = width, end = 0;
    // Each side of the centre is searched alone, as f rises or falls steadily only there. Centre 5
    // starts right at 5 and left at 4; a centre off the row, as a shadow's may be, leaves one side
    // to search.
    const int right = std::max(0, static_cast<int>(std::ceil(centre - 0.5f)));
    if (right < width && f(right) <= t) {
        int lo = right, hi = width - 1;  // f(lo) <= t
        while (lo < hi) {
            // Rounded up because lo = mid must make progress: with lo 3 and hi 4, rounding down
            // would stay at 3 forever.
            const int mid = (lo + hi + 1) / 2;
            if (f(mid) <= t)
                lo = mid;
            else
                hi = mid - 1;
        }
        first = right;
        end = lo + 1;
    }
    const int left = std::min(width - 1, static_cast<int>(std::floor(centre - 0.5f)));
    if (left >= 0 && f(left) <= t) {
        int lo = 0, hi = left;  // f(hi) <= t
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (f(mid) <= t)
                hi = mid;
            else
                lo = mid + 1;
        }
        first = lo;
        end = std::max(end, left + 1);
    }
    return {first, end};
}

// Marks a row's zones from the distance along it: the edge where |d| is within band, inside beyond.
template <class F>
void MarkRow(raster::Zone* zones, float band, float centre, int width, F f) {
    const auto [edgeFrom, edgeTo] = Below(band, centre, width, f);
    raster::MarkZones(zones, width, edgeFrom, edgeTo, raster::Zone::Edge);
    // Marked second, so it overwrites the middle of the edge range and leaves edge pixels around
    // it.
    const auto [inFrom, inTo] = Below(-band, centre, width, f);
    raster::MarkZones(zones, width, inFrom, inTo, raster::Zone::In);
}

}  // namespace

PixelBuffer ShapeRaster::Rasterize(Kind kind, int width, int height, float radius, const ShapeStyle& style,
                                   Method method) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("A drawn shape needs a positive size");
    glm::vec4 m = ShadowMargins(style);
    glm::vec2 min(m.x, m.y);
    glm::vec2 max(static_cast<float>(width) - m.z, static_cast<float>(height) - m.w);
    // Margins wider than the bitmap would turn the body inside out: width 20 with 12 on both sides
    // gives min 12 and max 8, raised here to 13.
    max = glm::max(max, min + glm::vec2(1.f));
    Body body{(min + max) * 0.5f, (max - min) * 0.5f, 0.f};
    float shortHalf = std::min(body.half.x, body.half.y);
    // A body of 40x20 limits the radius to 10, which is also what a pill gets.
    body.radius = kind == Kind::Pill ? shortHalf : std::clamp(radius, 0.f, shortHalf);
    auto distance = [&](glm::vec2 p) {
        return kind == Kind::Ellipse ? EllipseDistance(p, body) : RoundedBoxDistance(p, body);
    };

    const Color bottom = style.fillBottom.value_or(style.fill);
    const glm::vec2 shadowOffset = style.shadow ? style.shadow->offset : glm::vec2(0.f);
    raster::ShapeRows rows(width, style, method == Method::EveryPixel);
    PixelBuffer out(width, height);
    for (int y = 0; y < height; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        // Runs over the body's height, so rows in the shadow's margins take the end colours.
        const float t = std::clamp((py - min.y) / (max.y - min.y), 0.f, 1.f);
        const Color fill = Color::Lerp(style.fill, bottom, t);
        auto d = [&](int x) { return distance({static_cast<float>(x) + 0.5f, py}); };
        // The shadow is the same shape moved by its offset, so the point is moved back instead.
        auto ds = [&](int x) { return distance(glm::vec2(static_cast<float>(x) + 0.5f, py) - shadowOffset); };
        // The zones are reused from row to row and MarkRow never writes Out, so old marks must be
        // cleared first.
        rows.ResetZones();
        MarkRow(rows.ShapeZones(), rows.ShapeBand(), body.center.x, width, d);
        if (rows.HasShadow())
            MarkRow(rows.ShadowZones(), rows.ShadowBand(), body.center.x + shadowOffset.x, width, ds);
        rows.Shade(&out.At(0, y), fill, d, ds);
    }
    return out;
}

namespace {
// Drawn at the size it is shown at: radius, outline and shadow scale with the smaller side's factor.
std::shared_ptr<Sprite> Drawn(std::string name, ShapeRaster::Kind kind, int width, int height, float radius,
                              const ShapeStyle& style) {
    width = std::max(1, width);
    height = std::max(1, height);
    // Captures by value, style included, because the callback can run after the caller's style is
    // gone. A 100x50 sprite drawn at 200x75 has k = min(2, 1.5) = 1.5, so radius 8 becomes 12.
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
