#pragma once
#include "platform/engine/Rect.h"

namespace engine {

class Camera;
class GameObject;

// The screen pixels (origin bottom-left) the shown sprites of a world object and its children cover
// through camera; empty when nothing is shown. Not clipped to the screen.
Rect ScreenRectOfShownSprites(const GameObject* object, const Camera& camera);

}  // namespace engine
