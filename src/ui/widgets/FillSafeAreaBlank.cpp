/*
 * Sizes a bar to its starting height plus the part of the root canvas that the target's anchors
 * leave out. Awake records the starting height, OnEnable applies the size once and then follows
 * the target's rect updates, and OnDisable stops following.
 */
#include "ui/widgets/FillSafeAreaBlank.h"

#include "core/ExtendClass.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "ui/widgets/LayoutGuard.h"
#include "ui/widgets/RectUpdateEvent.h"

void FillSafeAreaBlank::Awake() {
    if (auto* own = engine::RectTransform::Of(GetGameObject())) {
        own->Sync();
        originalH = own->Rect().height;
    }
}

RectUpdateEvent* FillSafeAreaBlank::UpdateEvent() {
    if (!_updateEvent) {
        engine::RectTransform* t = target.Get();
        if (!t) return nullptr;
        auto* ev = t->GetGameObject()->GetComponent<RectUpdateEvent>();
        if (!ev) ev = t->GetGameObject()->AddComponent<RectUpdateEvent>();
        _updateEvent.Reset(ev);
    }
    return _updateEvent.Get();
}

void FillSafeAreaBlank::OnEnable() {
    OnUpdate(target.Get());
    engine::Ref<FillSafeAreaBlank> self(this);
    // The event holds a single handler, so setting this one replaces any other on the same target.
    if (auto* ev = UpdateEvent())
        ev->onUpdateRect = [self](engine::RectTransform* rect) {
            if (auto* blank = self.Get()) blank->OnUpdate(rect);
        };
}

void FillSafeAreaBlank::OnDisable() {
    // Reads the stored reference instead of calling UpdateEvent, so disabling never adds a
    // component to the target.
    if (auto* ev = _updateEvent.Get()) ev->onUpdateRect = nullptr;
}

void FillSafeAreaBlank::OnUpdate(engine::RectTransform* targetRect) {
    if (!targetRect || !ui::WindowHasArea()) return;
    const float share =
        (isTopUI ? 1.f - targetRect->AnchorMax().y : 0.f) + (isBottomUI ? targetRect->AnchorMin().y : 0.f);
    // The main UI's root is the canvas the bar is drawn on.
    const engine::Canvas* canvas = GetGameObject()->GetComponentInParent<engine::Canvas>();
    const engine::Canvas* root = canvas ? canvas->RootCanvas() : nullptr;
    const float rootHeight = root ? root->RootSize().y : 0.f;
    // Starting from originalH keeps repeated updates from adding up. With a top anchor of 0.95 and
    // a root height of 2000, a top bar grows by 100.
    ExtendClass::SetSize(engine::RectTransform::Of(GetGameObject()), std::nullopt,
                         originalH + share * rootHeight);
}
