#pragma once
#include <glm/glm.hpp>

#include "platform/world/Collider.h"

namespace engine {

// A box in the object's local space (so it turns and scales with the transform).
class BoxCollider : public Collider {
public:
    TIBBELOT_CLONEABLE(BoxCollider)
    BoxCollider() = default;

    const glm::vec3& Center() const { return center_; }
    void SetCenter(const glm::vec3& c) { center_ = c; }
    const glm::vec3& Size() const { return size_; }
    void SetSize(const glm::vec3& s) { size_ = s; }

    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const override;

private:
    glm::vec3 center_{0.f};
    glm::vec3 size_{1.f};
};

}  // namespace engine
