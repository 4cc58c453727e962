/*
 * Shows a waiting message with an optional icon and dim, and turns the icon each frame while it is
 * active in the hierarchy.
 */
#include "ui/PopupLoading.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

void PopupLoading::Setup(const Setting& setting) {
    const auto* s = dynamic_cast<const LoadingSetting*>(&setting);
    // Any other class of setting leaves the text, dim and icon as they were.
    if (!s) return;
    SetText(s->ContentText);
    SetDim(s->IsDim);
    SetLoadingIcon(s->IsLoadingIcon);
}

void PopupLoading::SetDim(bool isVisible) {
    // Switching the dim off changes only its colour; the image object stays active.
    if (imgDim) imgDim->SetColor(isVisible ? defaultDimColor : engine::Color{0.f, 0.f, 0.f, 0.f});
}
void PopupLoading::SetLoadingIcon(bool isVisible) {
    if (loadingObj) loadingObj->SetActive(isVisible);
}
void PopupLoading::SetText(const std::string& text) {
    if (contentText) contentText->SetText(text);
}

void PopupLoading::Update() {
    // One turn a second, whatever the time scale.
    if (auto* icon = loadingObj.Get(); icon && icon->ActiveInHierarchy()) {
        auto* t = icon->GetTransform();
        glm::vec3 e = t->LocalEulerAngles();
        // A frame of 0.05 seconds turns the icon by 18 degrees.
        e.z -= 360.f * engine::Time::unscaledDeltaTime();
        t->SetLocalEulerAngles(e);
    }
}
