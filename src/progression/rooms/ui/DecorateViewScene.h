#pragma once

namespace engine {
class GameObject;
}

namespace Rooms {
// The decoration view over the main UI of the in-game scene, and the bottom bar's decorate button.
void BuildDecorateView(engine::GameObject& mainCanvas);
}  // namespace Rooms
