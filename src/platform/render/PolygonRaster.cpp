#include "platform/render/PolygonRaster.h"

#include "platform/render/RasterMath.h"
#include "platform/render/ShapeRows.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/render/ShapeRaster.h"

namespace engine {

namespace {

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

// Marks a row's zones of the polygon: inside where the even-odd rule says so (the crossings of the
// row, as PolygonDistance counts them), and the edge wherever a pixel may lie within band of a side.
void MarkRow(raster::Zone* zones, int width, const std::vector<glm::vec2>& v, float py, float band,
             std::vector<float>& crossings) {
    crossings.clear();
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i)
        if ((v[i].y > py) != (v[j].y > py))
            crossings.push_back((v[j].x - v[i].x) * (py - v[i].y) / (v[j].y - v[i].y) + v[i].x);
    std::sort(crossings.begin(), crossings.end());
    // A pixel centre is inside when an odd number of crossings lie right of it.
    const auto firstRightOf = [](float c) { return static_cast<int>(std::ceil(c - 0.5f)); };
    const size_t n = crossings.size();
    for (size_t k = n % 2; k + 1 < n; k += 2)
        raster::MarkZones(zones, width, firstRightOf(crossings[k]), firstRightOf(crossings[k + 1]),
                          raster::Zone::In);
    // Each side, cut to the rows within band of this one, and widened by band.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        glm::vec2 a = v[j], b = v[i];
        if (a.y > b.y) std::swap(a, b);
        if (b.y < py - band || a.y > py + band) continue;
        float x0 = a.x, x1 = b.x;
        if (b.y > a.y) {
            auto xAt = [&](float yy) {
                return a.x + (b.x - a.x) * (std::clamp(yy, a.y, b.y) - a.y) / (b.y - a.y);
            };
            x0 = xAt(py - band);
            x1 = xAt(py + band);
        }
        if (x0 > x1) std::swap(x0, x1);
        raster::MarkZones(zones, width, static_cast<int>(std::floor(x0 - band - 0.5f)),
                          static_cast<int>(std::ceil(x1 + band - 0.5f)) + 1, raster::Zone::Edge);
    }
}

}  // namespace

PixelBuffer PolygonRaster::Rasterize(const std::vector<glm::vec2>& points, int width, int height,
                                     const ShapeStyle& style, ShapeRaster::Method method) {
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

    const Color bottom = style.fillBottom.value_or(style.fill);
    const glm::vec2 shadowOffset = style.shadow ? style.shadow->offset : glm::vec2(0.f);
    std::vector<glm::vec2> shadow = v;
    for (glm::vec2& p : shadow) p += shadowOffset;
    raster::ShapeRows rows(width, style, method == ShapeRaster::Method::EveryPixel);
    std::vector<float> crossings;
    PixelBuffer out(width, height);
    for (int y = 0; y < height; ++y) {
        float py = static_cast<float>(y) + 0.5f;
        // The gradient spans the polygon itself, as it spans the other shapes' bodies.
        float t = bottomY > top ? std::clamp((py - top) / (bottomY - top), 0.f, 1.f) : 0.f;
        Color fill = Color::Lerp(style.fill, bottom, t);
        rows.ResetZones();
        MarkRow(rows.ShapeZones(), width, v, py, rows.ShapeBand(), crossings);
        if (rows.HasShadow()) MarkRow(rows.ShadowZones(), width, shadow, py, rows.ShadowBand(), crossings);
        rows.Shade(
            &out.At(0, y), fill,
            [&](int x) {
                return PolygonDistance({static_cast<float>(x) + 0.5f, py}, v);
            },
            [&](int x) {
                return PolygonDistance(glm::vec2(static_cast<float>(x) + 0.5f, py) - shadowOffset, v);
            });
    }
    return out;
}

}  // namespace engine
