/*
 * Stands in for the home view: spot lookups log the missing service and return null, while a move
 * still updates the waypoint.
 */
#include "pet/HomeView.h"

#include "core/Services.h"

namespace pet {

IHomeView& IHomeView::Null() {
    // One shared instance, so its waypoint persists between calls.
    static NullHomeView null;
    return null;
}

engine::Transform* NullHomeView::GetCharacterWayPoint(IngameWaypoint) {
    core::Services::LogMissing("IHomeView", "GetCharacterWayPoint");
    return nullptr;
}
engine::Transform* NullHomeView::GetSmellVfxWayPoint(IngameWaypoint) {
    core::Services::LogMissing("IHomeView", "GetSmellVfxWayPoint");
    return nullptr;
}
void NullHomeView::MoveToWaypoint(IngameWaypoint waypoint) {
    core::Services::LogMissing("IHomeView", "MoveToWaypoint");
    // Published even without a camera to move, so observers still follow the room.
    _waypoint.SetValue(waypoint);
}

}  // namespace pet
