#include "ui/widgets/StretchRect.h"

#include "platform/engine/GameObject.h"
#include "ui/widgets/LayoutGuard.h"

void StretchRect::Awake() {
    _currentRect.Reset(engine::RectTransform::Ensure(GetGameObject()));
    Stretch();
}

void StretchRect::Update() {
    if (IsUpdate && ui::WindowHasArea()) Stretch();
}

void StretchRect::Stretch() {
    engine::RectTransform* rect = _currentRect.Get();
    if (!rect) return;
    rect->SetAnchorMin({0.f, 0.f});
    rect->SetAnchorMax({1.f, 1.f});
    // Offsets zero: the anchored position and the size delta of a fully stretched rect.
    rect->SetAnchoredPosition({0.f, 0.f});
    rect->SetSizeDelta({0.f, 0.f});
}
