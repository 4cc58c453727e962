/*
 * Switches a popup's object and its place on the PopupManager stack together, calling the OnShow
 * or OnHide hook last, when both are already settled.
 */
#include "ui/UIPopup.h"

#include "platform/engine/GameObject.h"
#include "ui/PopupManager.h"
#include "ui/UIAnimationHandler.h"
#include "ui/UIAnimationSequence.h"

void UIPopup::Show() {
    auto* go = GetGameObject();
    if (auto* handler = go->GetComponent<UIAnimationHandler>()) handler->AnimateScaleIn();
    // A popup opened while the game is paused must still come in and answer.
    if (auto* sequence = go->GetComponent<UIAnimationSequence>()) {
        sequence->unscaledTime = true;
        sequence->PlayAnimationsInSequence();
    }
    go->SetActive(true);
    go->SetAsLastSibling();
    if (auto* manager = PopupManager::Instance()) manager->Push(this);
    OnShow();
}

void UIPopup::Hide() {
    GetGameObject()->SetActive(false);
    if (auto* manager = PopupManager::Instance()) manager->Pop(this);
    OnHide();
}

bool UIPopup::IsShown() const {
    // ActiveSelf is the popup's own flag, so a popup under an inactive parent still counts as
    // shown.
    return GetGameObject() && GetGameObject()->ActiveSelf();
}
