/*
 * Finds the rect and the canvas afresh on each call, so moving the object in the hierarchy leaves
 * nothing stale here.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const {
    return RectTransform::Of(GetGameObject());
}

Canvas* Graphic::GetCanvas() const {
    return GetComponentInParent<Canvas>();
}

void Graphic::Awake() {
    RectTransform::Ensure(GetGameObject());
}

}  // namespace engine
