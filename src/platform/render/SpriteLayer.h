#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Color.h"
#include "platform/render/ShapeStyle.h"

namespace engine {

// One layer of a sprite definition: an emoji or text glyph, a drawn shape, or a group of layers.
// Sizes and offsets are in pixels of the parent's box; y points down.
struct SpriteLayer {
    enum class Kind { Glyph, RoundedRect, Ellipse, Pill, Polygon, Group };

    Kind kind = Kind::Group;
    // The box the layer is drawn in before scaling; {0, 0} takes the parent's box.
    glm::ivec2 size{0, 0};
    // Of the layer's centre from the parent's centre.
    glm::vec2 offset{0.f, 0.f};
    // A negative factor mirrors the layer on that axis.
    glm::vec2 scale{1.f, 1.f};
    // Degrees, clockwise on screen, about the layer's centre.
    float rotation = 0.f;

    // Shapes: fill, gradient, outline and shadow. Glyphs use the outline and shadow only.
    ShapeStyle style;
    float radius = 0.f;             // RoundedRect
    std::vector<glm::vec2> points;  // Polygon, 0..1 of the layer's box, in drawing order

    std::string glyph;  // Glyph: emoji are drawn in colour, other text in textColor
    Color textColor = Color::FromHex(0x5A4636);
    bool bold = true;
    std::optional<Color> tint;  // multiplies the glyph's colours

    std::vector<SpriteLayer> layers;  // Group, bottom first
};

}  // namespace engine
