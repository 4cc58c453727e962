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
// The home view service registers itself with Set; until then the Null view answers: its own waypoint
// observable (Mainroom) and no spots, so the pet stands at the scene root.
class IHomeView {
public:
    virtual ~IHomeView() = default;
    virtual engine::rx::ReactiveProperty<IngameWaypoint>& CurrentIngameWaypoint() = 0;
    virtual engine::Transform* GetCharacterWayPoint(IngameWaypoint waypoint) = 0;
    virtual engine::Transform* GetSmellVfxWayPoint(IngameWaypoint waypoint) = 0;
    // Moves the camera without animation and publishes the waypoint.
    virtual void MoveToWaypoint(IngameWaypoint waypoint) = 0;
};

class NullHomeView : public IHomeView {
public:
    engine::rx::ReactiveProperty<IngameWaypoint>& CurrentIngameWaypoint() override { return _waypoint; }
    engine::Transform* GetCharacterWayPoint(IngameWaypoint) override { return nullptr; }
    engine::Transform* GetSmellVfxWayPoint(IngameWaypoint) override { return nullptr; }
    void MoveToWaypoint(IngameWaypoint waypoint) override { _waypoint.SetValue(waypoint); }

private:
    engine::rx::ReactiveProperty<IngameWaypoint> _waypoint{IngameWaypoint::Mainroom};
};

// The registered home view, or the Null one.
IHomeView& HomeView();
// Registers a view (nullptr: back to the Null one). The caller keeps it alive while registered.
void SetHomeView(IHomeView* view);

}  // namespace pet
