#pragma once

namespace engine {
class GameObject;
}

namespace DailyReward {

// The daily coin and gem buttons, on the left below the top bar's menu buttons. They join the top bar when
// the scene starts, so they show and hide with it.
void BuildDailyRewardButtons(engine::GameObject& mainCanvas);

}  // namespace DailyReward
