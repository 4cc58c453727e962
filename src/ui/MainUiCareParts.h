#pragma once

namespace engine {
class GameObject;
}
class BottomView;
class MainUiRoot;
class TopView;

namespace ui {
// The parts of the bars that the care actions use: the sleep-skip buttons, the toilet and bath
// hints, the mini-game and island buttons, the cleaning gauge's glow and the bathtub's shower view.
void BuildCareParts(engine::GameObject& root, TopView& top, BottomView& bottom, MainUiRoot& mainRoot);
}  // namespace ui
