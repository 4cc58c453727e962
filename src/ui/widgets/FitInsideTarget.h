#pragma once
#include "platform/engine/CloneMap.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"

// Scales its element, keeping its proportions, so that it fits inside a target rect.
class FitInsideTarget : public engine::Component {
public:
    FitInsideTarget() = default;
    TIBBELOT_CLONEABLE(FitInsideTarget)
    FitInsideTarget(const FitInsideTarget& other) : Component(other), TargetRect(other.TargetRect) {}

    engine::Ref<engine::RectTransform> TargetRect;

    void Awake() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(TargetRect);
        map.Remap(_rect);
    }

private:
    engine::Ref<engine::RectTransform> _rect;
};
