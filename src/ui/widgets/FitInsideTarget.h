#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"

// Scales its element, keeping its proportions, so that it fits inside a target rect.
class FitInsideTarget : public engine::Component {
public:
    FitInsideTarget() = default;
    TIBBELOT_CLONEABLE(FitInsideTarget)

    engine::Ref<engine::RectTransform> TargetRect;

    void Awake() override;
    void Update() override;

private:
    engine::Fresh<engine::Ref<engine::RectTransform>> _rect;
};
