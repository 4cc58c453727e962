#pragma once
#include <glm/glm.hpp>

namespace engine {

// The unit vector along v, or the zero vector when v is too short to have a direction: a direction
// taken from two points that coincide (a ball on its kicker, a piece at the field's centre) must push
// nowhere, never by NaN.
inline glm::vec2 SafeNormalize(glm::vec2 v) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : glm::vec2(0.f);
}
inline glm::vec3 SafeNormalize(glm::vec3 v) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : glm::vec3(0.f);
}

}  // namespace engine
