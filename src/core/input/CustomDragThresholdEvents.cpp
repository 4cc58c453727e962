/*
 * Converts the physical drag distance to pixels whenever the event system is enabled.
 */
#include "core/input/CustomDragThresholdEvents.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"

void CustomDragThresholdEvents::SetDragThreshold() {
    // At 96 dpi, 96 * 0.5 / 2.54 is 18.9, which the cast cuts to 18.
    SetPixelDragThreshold(static_cast<int>(engine::Screen::Dpi() * dragThresholdCM / inchToCm));
}

void CustomDragThresholdEvents::OnEnable() {
    EventSystem::OnEnable();
    SetDragThreshold();
}

CustomDragThresholdEvents* CustomDragThresholdEvents::CreateInScene() {
    return engine::GameObject::Create("EventSystem")->AddComponent<CustomDragThresholdEvents>();
}
