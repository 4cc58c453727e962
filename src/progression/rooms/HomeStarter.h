#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class VisualCollection;

namespace Rooms {

class RoomDecorator;

// Brings the home up when its scene starts: the decorator shows the saved rooms, the home view takes
// the scene's collection and the camera goes to the current waypoint. Stands in for the in-game
// start-up's room steps until that start-up exists.
class HomeStarter : public engine::Component {
public:
    TIBBELOT_CLONEABLE(HomeStarter)
    engine::Ref<RoomDecorator> roomDecorator;
    engine::Ref<VisualCollection> visualCollection;

    void Start() override;
};

}  // namespace Rooms
