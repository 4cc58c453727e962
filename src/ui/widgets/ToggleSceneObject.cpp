/*
 * Switches a pair of objects to opposite states.
 */
#include "ui/widgets/ToggleSceneObject.h"

#include "platform/engine/GameObject.h"

void ToggleSceneObject::ToggleActive() {
    engine::GameObject* on = activeObject.Get();
    // The new state is read from this object, so without it neither changes; SetActive can still
    // switch the other alone.
    if (!on) return;
    const bool now = !on->ActiveSelf();
    on->SetActive(now);
    if (auto* off = inactiveObject.Get(); off && !singleMode) off->SetActive(!now);
}

void ToggleSceneObject::SetActive(bool active) {
    if (auto* on = activeObject.Get()) on->SetActive(active);
    if (auto* off = inactiveObject.Get(); off && !singleMode) off->SetActive(!active);
}
