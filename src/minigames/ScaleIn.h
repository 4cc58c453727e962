#pragma once
#include "platform/engine/Task.h"

namespace engine {
class GameObject;
}

namespace minigames {

enum class ScaleEase { Linear, OutQuad };

// Grows an object from scale 0 to 1 over duration seconds of game time, so a paused game holds it.
engine::Task<> ScaleIn(engine::GameObject* target, float duration, ScaleEase ease);
void SetScale(engine::GameObject* target, float scale);

}  // namespace minigames
