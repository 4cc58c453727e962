#pragma once
#include <memory>

#include "core/IngameWaypoint.h"
#include "platform/engine/rx/ReactiveProperty.h"

namespace engine {
class Transform;
}

namespace pet {

// What the pet needs of the home view: the camera's current waypoint (an observable that calls a new
// observer at once and then in subscription order) and the pet's and the smell's spot per waypoint.
// The home view service registers itself through core::Services; until then the Null view answers:
// its own waypoint observable (Mainroom) and no spots, so the pet stands at the scene root.
class IHomeView {
public:
    virtual ~IHomeView() = default;
    virtual engine::rx::ReactiveProperty<IngameWaypoint>& CurrentWaypoint() = 0;
    virtual engine::Transform* GetCharacterWayPoint(IngameWaypoint waypoint) = 0;
    virtual engine::Transform* GetSmellVfxWayPoint(IngameWaypoint waypoint) = 0;
    // Moves the camera without animation and publishes the waypoint.
    virtual void MoveToWaypoint(IngameWaypoint waypoint) = 0;

    static IHomeView& Null();
};

class NullHomeView : public IHomeView {
public:
    engine::rx::ReactiveProperty<IngameWaypoint>& CurrentWaypoint() override { return _waypoint; }
    engine::Transform* GetCharacterWayPoint(IngameWaypoint waypoint) override;
    engine::Transform* GetSmellVfxWayPoint(IngameWaypoint waypoint) override;
    void MoveToWaypoint(IngameWaypoint waypoint) override;

private:
    engine::rx::ReactiveProperty<IngameWaypoint> _waypoint{IngameWaypoint::Mainroom};
};

}  // namespace pet
