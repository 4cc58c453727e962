#pragma once
#include <optional>

#include <glm/glm.hpp>

#include "platform/engine/Color.h"

namespace engine {

// A soft shadow under a drawn shape; the offset is in pixels with y pointing down.
struct ShapeShadow {
    glm::vec2 offset{0.f, 6.f};
    float blur = 12.f;
    Color color{0.f, 0.f, 0.f, 0.2f};
};

// How a drawn shape is filled and outlined.
struct ShapeStyle {
    Color fill = Color::White();
    // When set, the fill is a vertical gradient from fill (top) to fillBottom.
    std::optional<Color> fillBottom;
    float outlineWidth = 0.f;
    Color outline = Color::Black();
    std::optional<ShapeShadow> shadow;

    // The style of the shape drawn k times as large: outline and shadow grow with it.
    ShapeStyle ScaledBy(float k) const {
        ShapeStyle s = *this;
        s.outlineWidth *= k;
        if (s.shadow) {
            s.shadow->offset *= k;
            s.shadow->blur *= k;
        }
        return s;
    }
};

}  // namespace engine
