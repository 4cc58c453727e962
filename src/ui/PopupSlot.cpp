/*
 * Makes a popup kind's single instance on demand and tells whether it is showing. The layer's
 * parent is asked of PopupManager only when something must be built, so slots can exist before the
 * layers.
 */
#include "ui/PopupSlot.h"

#include "platform/engine/GameObject.h"
#include "ui/PopupManager.h"

UIPopup* PopupSlot::GetOrCreate(const Build& build) {
    if (UIPopup* existing = _instance.Get()) return existing;
    PopupManager* manager = PopupManager::Instance();
    engine::GameObject* parent = manager ? manager->LayerParent(_layer) : nullptr;
    if (!parent || !build) return nullptr;
    UIPopup* popup = build(parent);
    _instance.Reset(popup);
    return popup;
}

bool PopupSlot::IsActive() const {
    const UIPopup* popup = _instance.Get();
    return popup && popup->GetGameObject()->ActiveInHierarchy();
}
