/*
 * Tests a ray against the registered colliders and returns the nearest hit or a sorted list of
 * hits. Testable filters by state and layer first, then the collider's own Raycast does the
 * geometry.
 */
#include "platform/world/Physics.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/world/Collider.h"

namespace engine {

namespace {
bool Testable(const Collider* c, int layerMask) {
    if (c->IsDestroyed() || !c->IsActiveAndEnabled()) return false;
    const int layer = c->GetGameObject()->Layer();
    // The range check comes before the shift, which is undefined for a negative count or one of 32
    // and up. Such layers are not hit even with kAllLayers.
    return layer >= 0 && layer < 32 && (layerMask & (1 << layer)) != 0;
}
}  // namespace

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    std::optional<RaycastHit> best;
    for (const Collider* c : Collider::Registered()) {
        if (!Testable(c, layerMask)) continue;
        // Shrinking the range lets farther colliders drop out early. A collider must still report
        // a hit at exactly this distance, or the tie rule below could not choose it.
        const float range = best ? best->distance : maxDistance;
        auto hit = c->Raycast(ray, range);
        if (!hit) continue;
        // Ties go to the lower instance id, as in RaycastAll, whatever the registry order.
        if (!best || hit->distance < best->distance ||
            (hit->distance == best->distance && c->GetInstanceID() < best->collider->GetInstanceID()))
            best = hit;
    }
    return best;
}

std::optional<RaycastHit> Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                           float maxDistance, int layerMask) {
    // The Ray constructor normalises the direction, so maxDistance is in world units whatever the
    // length passed.
    return Raycast(Ray(origin, direction), maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    RaycastAll(ray, hits, maxDistance, layerMask);
    return hits;
}

void Physics::RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance, int layerMask) {
    hits.clear();
    for (const Collider* c : Collider::Registered()) {
        if (!Testable(c, layerMask)) continue;
        if (auto hit = c->Raycast(ray, maxDistance)) hits.push_back(*hit);
    }
    // Ties keep a fixed order (by instance id) so repeated casts agree.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        // Compared exactly, as a tolerance would break the strict ordering that std::sort
        // requires.
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->GetInstanceID() < b.collider->GetInstanceID();
    });
}

}  // namespace engine
