#include "platform/world/BoxCollider.h"

#include <cmath>
#include <limits>

#include <glm/gtc/matrix_inverse.hpp>

#include "platform/engine/Transform.h"

namespace engine {

std::optional<RaycastHit> BoxCollider::Raycast(const Ray& ray, float maxDistance) const {
    const Transform* t = GetTransform();
    if (!t) return std::nullopt;
    const glm::mat4 toWorld = t->LocalToWorldMatrix();
    const glm::mat4 toLocal = glm::affineInverse(toWorld);
    // The ray in the box's space keeps its parameter: t there is still the world distance.
    const glm::vec3 o = glm::vec3(toLocal * glm::vec4(ray.origin, 1.f)) - center_;
    const glm::vec3 d = glm::vec3(toLocal * glm::vec4(ray.direction, 0.f));
    const glm::vec3 half = glm::abs(size_) * 0.5f;

    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0.f;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(d[axis]) < 1e-12f) {
            if (o[axis] < -half[axis] || o[axis] > half[axis]) return std::nullopt;
            continue;
        }
        float t0 = (-half[axis] - o[axis]) / d[axis];
        float t1 = (half[axis] - o[axis]) / d[axis];
        float sign = -1.f;  // entering through the minimum face
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1.f;
        }
        if (t0 > tEnter) {
            tEnter = t0;
            enterAxis = axis;
            enterSign = sign;
        }
        tExit = std::min(tExit, t1);
        if (tEnter > tExit) return std::nullopt;
    }
    // Starting inside or on the surface is not a hit; neither is an entry beyond the range.
    if (enterAxis < 0 || tEnter <= 0.f || tEnter > maxDistance) return std::nullopt;

    glm::vec3 localNormal(0.f);
    localNormal[enterAxis] = enterSign;
    // Normals go through the inverse transpose so non-uniform scale keeps them perpendicular.
    glm::vec3 n = glm::transpose(glm::mat3(toLocal)) * localNormal;
    const float len = glm::length(n);
    RaycastHit hit;
    hit.collider = const_cast<BoxCollider*>(this);
    hit.distance = tEnter;
    hit.point = ray.GetPoint(tEnter);
    hit.normal = len > 0.f ? n / len : localNormal;
    return hit;
}

}  // namespace engine
