/*
 * Turns a list of radius fractions into polygon points and gives the image a sprite that draws
 * them. Changing a fraction or the vertex count updates the list alone, so Redraw has to follow.
 * Redraw copies points and style into the drawing callback, which later edits therefore do not
 * reach.
 */
#include "platform/ui/PolygonChart.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Sprite.h"
#include "platform/render/PolygonRaster.h"

namespace engine {

void PolygonChart::SetVertexCount(int count) {
    // A negative count empties the list; cast unclamped, it would become a huge size.
    fractions_.resize(static_cast<size_t>(std::max(count, 0)), 0.f);
}

void PolygonChart::SetFraction(int index, float fraction) {
    if (index < 0 || index >= VertexCount()) return;
    fractions_[static_cast<size_t>(index)] = std::isnan(fraction) ? 0.f : std::clamp(fraction, 0.f, 1.f);
}

float PolygonChart::Fraction(int index) const {
    return index < 0 || index >= VertexCount() ? 0.f : fractions_[static_cast<size_t>(index)];
}

std::vector<glm::vec2> PolygonChart::Vertices() const {
    std::vector<glm::vec2> points;
    const int n = VertexCount();
    for (int i = 0; i < n; ++i) {
        // Of four vertices, i = 1 is at 90 degrees, so a fraction of 1 puts it at (1, 0.5), the
        // middle of the right edge.
        const double angle = 2.0 * M_PI * i / n;
        const float r = 0.5f * fractions_[static_cast<size_t>(i)];
        points.emplace_back(0.5f + r * static_cast<float>(std::sin(angle)),
                            0.5f - r * static_cast<float>(std::cos(angle)));
    }
    return points;
}

void PolygonChart::Redraw(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    const std::vector<glm::vec2> points = Vertices();
    const bool empty = points.size() < 3 ||
                       std::all_of(fractions_.begin(), fractions_.end(), [](float f) { return f <= 0.f; });
    ShapeStyle style;
    style.fill = fillColor;
    style.outline = outlineColor;
    style.outlineWidth = outlineWidth;
    SetSprite(Sprite::CreateDrawn("polygon_chart", width, height,
                                  [points, style, empty, width](int w, int h) -> std::vector<uint32_t> {
                                      if (empty) return std::vector<uint32_t>(static_cast<size_t>(w) * h, 0u);
                                      // The callback may get another size than the layout's: at w
                                      // = 200 for a layout width of 100, the style is scaled by 2.
                                      const float k = static_cast<float>(w) / static_cast<float>(width);
                                      return PolygonRaster::Rasterize(points, w, h, style.ScaledBy(k)).pixels;
                                  }));
}

}  // namespace engine
