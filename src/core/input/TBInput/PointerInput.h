#pragma once
#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

namespace TBInput {

// One pointer sample: the mouse, or one of the first touches of the touch screen.
struct PointerInput {
    // The mouse's input id; a touch keeps its finger id.
    static constexpr int32_t kMouseId = -1;

    bool Contact = false;  // the pointer touches, or its button is down
    int32_t InputId = 0;
    glm::vec2 Position{0.f};  // screen pixels, origin bottom-left
    // Pen and pressure-sensitive screen data; absent when the device does not report it.
    std::optional<glm::vec2> Tilt;
    std::optional<float> Pressure;
    std::optional<glm::vec2> Radius;
    std::optional<float> Twist;
};

}  // namespace TBInput
