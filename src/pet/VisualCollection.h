#pragma once
#include <map>

#include "core/IngameWaypoint.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class Light;
class Transform;
}  // namespace engine

// The in-game scene's references that the home view works on: a camera pose, a pet stand point and a
// smell-effect point per waypoint, the main light and the bedroom lamp's light.
class VisualCollection : public engine::Component {
public:
    TIBBELOT_CLONEABLE(VisualCollection)
    using WaypointDictionary = std::map<IngameWaypoint, engine::Ref<engine::GameObject>>;

    WaypointDictionary cameraWaypoints;
    WaypointDictionary characterWaypoints;
    WaypointDictionary smellVfxWaypoints;
    engine::Ref<engine::Light> mainLight;
    engine::Ref<engine::Light> lampLight;

    engine::Light* MainLight() const { return mainLight.Get(); }
    engine::Light* LampLight() const { return lampLight.Get(); }
    // The transform of the bedroom's lamp item; nullptr without one.
    engine::Transform* Lamp() const;
    // The dictionary entry of the waypoint; nullptr when it has none.
    engine::Transform* GetCameraWaypoint(IngameWaypoint waypoint) const {
        return Entry(cameraWaypoints, waypoint);
    }
    engine::Transform* GetCharacterWaypoint(IngameWaypoint waypoint) const {
        return Entry(characterWaypoints, waypoint);
    }
    engine::Transform* GetSmellVfxWaypoint(IngameWaypoint waypoint) const {
        return Entry(smellVfxWaypoints, waypoint);
    }

private:
    static engine::Transform* Entry(const WaypointDictionary& dict, IngameWaypoint waypoint);
};
