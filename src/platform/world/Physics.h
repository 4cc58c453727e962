#pragma once
#include <limits>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/world/Ray.h"
#include "platform/world/RaycastHit.h"

namespace engine {

// Ray casts against the 3D colliders of the loaded scenes.
class Physics {
public:
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int kAllLayers = ~0;
    // Every layer but "Ignore Raycast".
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest hit, or nullopt. Colliders that are disabled, on inactive objects, on layers outside
    // the mask, or that contain the ray's origin are not hit.
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity,
                                             int layerMask = kDefaultRaycastLayers);
    static std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                             float maxDistance = kInfinity,
                                             int layerMask = kDefaultRaycastLayers);
    // Every hit, nearest first (one per collider).
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              int layerMask = kDefaultRaycastLayers);
    // As RaycastAll into a caller's buffer (cleared first), so a per-frame cast need not allocate.
    static void RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance = kInfinity,
                           int layerMask = kDefaultRaycastLayers);
};

}  // namespace engine
