#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/render/ShapeStyle.h"

namespace engine::raster {

// Where a pixel lies against a shape's outline: well inside or outside, where its colour is that of
// the whole span, or near the edge, where its distance is worked out.
enum class Zone : uint8_t { Out, In, Edge };

// Shades the drawn shapes' rows: the fill (or gradient) with its inner outline and soft shadow. Each row
// is marked by the shape's rasteriser with its zones for the shape and for the shadow; the spans well
// inside or outside take one colour worked out once a row, and only the edge pixels ask for distances.
class ShapeRows {
public:
    // everyPixel: work out the distances at every pixel, the plain method the spans must match.
    ShapeRows(int width, const ShapeStyle& style, bool everyPixel = false);

    // How far from the outline a pixel still needs its distance (the anti-aliased rim and the outline).
    float ShapeBand() const { return shapeBand_; }
    // The same for the shadow's soft edge.
    float ShadowBand() const { return shadowBand_; }
    bool HasShadow() const { return style_.shadow.has_value(); }

    // Zones of the row being marked, one a pixel, all Out to begin with.
    Zone* ShapeZones() { return shape_.data(); }
    Zone* ShadowZones() { return shadow_.data(); }
    void ResetZones();

    // Writes the row: fill is its colour there; distance(x) and shadowDistance(x) give the signed
    // distances of pixel x's centre (negative inside) and are asked only at edge pixels.
    template <class Distance, class ShadowDistance>
    void Shade(uint32_t* out, const Color& fill, Distance distance, ShadowDistance shadowDistance) {
        const int n = static_cast<int>(shape_.size());
        uint32_t spans[3][3];
        bool known[3][3] = {};
        for (int x = 0; x < n; ++x) {
            const Zone zs = everyPixel_ ? Zone::Edge : shape_[static_cast<size_t>(x)];
            const Zone zd = !HasShadow()  ? Zone::Out
                            : everyPixel_ ? Zone::Edge
                                          : shadow_[static_cast<size_t>(x)];
            if (zs != Zone::Edge && zd != Zone::Edge) {
                const int a = static_cast<int>(zs), b = static_cast<int>(zd);
                if (!known[a][b]) {
                    spans[a][b] = Pixel(fill, Far(zs), Far(zd));
                    known[a][b] = true;
                }
                out[x] = spans[a][b];
                continue;
            }
            const float d = zs == Zone::Edge ? distance(x) : Far(zs);
            const float ds = zd == Zone::Edge ? shadowDistance(x) : Far(zd);
            out[x] = Pixel(fill, d, ds);
        }
    }

private:
    // A distance that stands for a whole zone: far enough that every coverage saturates.
    static float Far(Zone z) { return z == Zone::In ? -1e6f : 1e6f; }
    uint32_t Pixel(const Color& fill, float d, float ds) const;

    ShapeStyle style_;
    bool everyPixel_;
    float outline_;
    float shapeBand_;
    float shadowBand_;
    std::vector<Zone> shape_;
    std::vector<Zone> shadow_;
};

// Marks [from, to) of a row (clamped to it) as zone z.
void MarkZones(Zone* zones, int width, int from, int to, Zone z);

}  // namespace engine::raster
