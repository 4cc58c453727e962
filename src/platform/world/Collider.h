#pragma once
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/world/Ray.h"
#include "platform/world/RaycastHit.h"

namespace engine {

// Base of the 3D colliders that ray casts test. Only enabled colliders on active objects take part:
// they join the registry in OnEnable and leave it in OnDisable (a subclass overriding these calls them).
class Collider : public Component {
public:
    ~Collider() override;

    // The hit where the ray enters this collider within maxDistance. A ray that starts inside (or on
    // the surface of) the collider does not hit it, so a cast from inside an object sees past it.
    virtual std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const = 0;

    void OnEnable() override;
    void OnDisable() override;

    // The colliders that ray casts test now, in no particular order.
    static const std::vector<Collider*>& Registered();

protected:
    Collider() = default;

private:
    void Unregister();
    Fresh<int> slot_ = -1;
};

}  // namespace engine
