#pragma once

namespace engine {
class GameObject;
}

namespace pet {
// The care objects of the home: the kitchen's food row and the bathtub's soap with its bubbles. Built
// into the rooms of the in-game scene after the rooms themselves.
void BuildCareObjects(engine::GameObject& worldRoot);
}  // namespace pet
