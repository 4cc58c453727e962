#pragma once

namespace engine {
class GameObject;
}

namespace ui {
// The in-game scene's main UI over the home: the top bar and the bottom bar with the care gauges.
void BuildMainUi(engine::GameObject& mainCanvas);
}  // namespace ui
