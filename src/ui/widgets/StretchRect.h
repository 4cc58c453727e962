#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"

// Makes its rect fill its parent: when created and, while IsUpdate, every frame.
class StretchRect : public engine::Component {
public:
    StretchRect() = default;
    TIBBELOT_CLONEABLE(StretchRect)

    bool IsUpdate = false;

    void Awake() override;
    void Update() override;

private:
    void Stretch();
    engine::Fresh<engine::Ref<engine::RectTransform>> _currentRect;
};

// The name the later screens use for it.
using StretchRectTransform = StretchRect;
