#pragma once
#include <memory>

#include "platform/engine/Sprite.h"
#include "platform/render/FontCache.h"
#include "platform/render/PixelBuffer.h"
#include "platform/render/SpriteDefinition.h"

namespace engine {

// Rasterises sprite definitions: shapes through ShapeRaster and PolygonRaster, glyphs through the
// text renderer (trimmed to their ink and fitted, centred, into their box), groups by placing each
// layer at its offset, scale and rotation. Scaling is done by drawing at the scaled size, so outlines,
// radii and shadows scale with the layer and stay sharp.
class SpriteComposer {
public:
    explicit SpriteComposer(FontCache& fonts) : fonts_(fonts) {}

    // Rasterised now at the definition's own size.
    std::shared_ptr<Sprite> Compose(const SpriteDefinition& definition);
    // The definition drawn into width x height pixels: every length scales with the box.
    PixelBuffer ComposeAt(const SpriteDefinition& definition, int width, int height);
    // A sprite of the definition's size drawn on demand at any size, on any thread (with that thread's
    // own fonts).
    static std::shared_ptr<Sprite> Drawn(SpriteDefinition definition);
    // The layer drawn into a box of that size, ignoring its own offset, scale and rotation.
    PixelBuffer Render(const SpriteLayer& layer, glm::ivec2 size) { return Draw(layer, size, {1.f, 1.f}); }

    // Turned clockwise by degrees about its centre into a bitmap that holds all of it.
    static PixelBuffer Rotated(const PixelBuffer& src, float degrees);
    // The smallest part holding every pixel that is not fully clear; empty when there is none.
    static PixelBuffer Trimmed(const PixelBuffer& src);

private:
    // k: the scale accumulated from the enclosing layers, applied to every length inside the layer.
    PixelBuffer Draw(const SpriteLayer& layer, glm::ivec2 size, glm::vec2 k);
    PixelBuffer DrawGlyph(const SpriteLayer& layer, glm::ivec2 size, float k);
    void Place(PixelBuffer& canvas, const SpriteLayer& layer, glm::vec2 k);

    FontCache& fonts_;
};

}  // namespace engine
