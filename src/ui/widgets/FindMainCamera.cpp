#include "ui/widgets/FindMainCamera.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

void FindMainCamera::Awake() {
    _worldCamera.Reset(engine::Camera::main());
    // The engine draws every canvas in one sorting layer, ordered by sorting order; the layer's name is
    // kept for what reads it.
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->SetSortingOrder(OrderInLayer);
}
