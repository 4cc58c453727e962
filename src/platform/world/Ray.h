#pragma once
#include <glm/glm.hpp>

namespace engine {

// A half-line in world space. The direction is kept normalised, so distances along it are world units;
// a zero direction stays zero and hits nothing.
struct Ray {
    glm::vec3 origin{0.f};
    glm::vec3 direction{0.f, 0.f, 1.f};  // +Z by default

    Ray() = default;
    Ray(const glm::vec3& o, const glm::vec3& d) : origin(o), direction(Normalised(d)) {}

    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }

private:
    static glm::vec3 Normalised(const glm::vec3& d) {
        const float len = glm::length(d);
        return len > 0.f ? d / len : glm::vec3(0.f);
    }
};

}  // namespace engine
