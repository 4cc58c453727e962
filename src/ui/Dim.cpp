/*
 * Wires the button on its object to hide the popup, once only, since a second listener would
 * repeat the Hide.
 */
#include "ui/Dim.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

void Dim::Start() {
    if (_wired) return;
    auto* button = GetGameObject()->GetComponent<engine::Button>();
    if (!button) return;
    _wired = true;
    engine::Ref<UIPopup> popup = uiPopup;
    button->onClick().AddListener([popup] {
        if (auto* p = popup.Get()) p->Hide();
    });
}
