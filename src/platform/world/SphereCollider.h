#pragma once
#include <glm/glm.hpp>

#include "platform/world/Collider.h"

namespace engine {

// A sphere around a local centre; its radius scales with the largest axis of the object's scale.
class SphereCollider : public Collider {
public:
    TIBBELOT_CLONEABLE(SphereCollider)
    SphereCollider() = default;

    const glm::vec3& Center() const { return center_; }
    void SetCenter(const glm::vec3& c) { center_ = c; }
    float Radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r; }

    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const override;

private:
    glm::vec3 center_{0.f};
    float radius_ = 0.5f;
};

}  // namespace engine
