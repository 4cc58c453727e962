#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"

class RectUpdateEvent;

// A blank bar that fills the notch area above a top bar or below a bottom bar: it grows by the share
// of the screen that a safe-area panel leaves out at its top and/or bottom.
class FillSafeAreaBlank : public engine::Component {
public:
    FillSafeAreaBlank() = default;
    TIBBELOT_CLONEABLE(FillSafeAreaBlank)

    // The rect of a safe-area panel.
    engine::Ref<engine::RectTransform> target;
    bool isTopUI = false;
    bool isBottomUI = false;

    void OnUpdate(engine::RectTransform* targetRect);
    float OriginalHeight() const { return originalH; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RectUpdateEvent* UpdateEvent();

    float originalH = 0.f;
    engine::Fresh<engine::Ref<RectUpdateEvent>> _updateEvent;
};
