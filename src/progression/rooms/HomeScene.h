#pragma once

namespace engine {
class GameObject;
}

namespace Rooms {

// Adds the home of the in-game scene under worldRoot: the four rooms with their backdrops, fixed
// furniture and decoration slots, the room decorator, the camera with its six waypoints, the pet's stand
// points, the main light and the bedroom lamp's light. Works with no pet.
void BuildHome(engine::GameObject& worldRoot);

}  // namespace Rooms
