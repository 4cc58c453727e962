/*
 * Finds where a ray first enters a sphere placed by the object's transform, by solving the
 * distance quadratic. The cheap tests come first, so a ray that starts inside or points away is
 * dropped before any square root.
 */
#include "platform/world/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"

namespace engine {

std::optional<RaycastHit> SphereCollider::Raycast(const Ray& ray, float maxDistance) const {
    const Transform* t = GetTransform();
    if (!t) return std::nullopt;
    const glm::vec3 centre = t->TransformPoint(center_);
    const glm::vec3 s = glm::abs(t->LossyScale());
    // Radius 0.5 under scale (1, -3, 2) gives 0.5 * 3 = 1.5.
    const float r = std::abs(radius_) * std::max({s.x, s.y, s.z});
    if (r <= 0.f) return std::nullopt;

    const glm::vec3 oc = ray.origin - centre;
    const float c = glm::dot(oc, oc) - r * r;
    // Starting inside (or on) the sphere is not a hit.
    if (c <= 0.f) return std::nullopt;
    const float b = glm::dot(oc, ray.direction);
    if (b >= 0.f) return std::nullopt;  // pointing away
    // Holds for a unit-length direction. From 5 units before a sphere of radius 1: b = -5, c = 24,
    // disc = 1, dist = 4.
    const float disc = b * b - c;
    if (disc < 0.f) return std::nullopt;
    const float dist = -b - std::sqrt(disc);
    if (dist <= 0.f || dist > maxDistance) return std::nullopt;

    RaycastHit hit;
    hit.collider = const_cast<SphereCollider*>(this);
    hit.distance = dist;
    hit.point = ray.GetPoint(dist);
    hit.normal = (hit.point - centre) / r;
    return hit;
}

}  // namespace engine
