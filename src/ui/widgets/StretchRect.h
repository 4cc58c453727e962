#pragma once
#include "platform/engine/CloneMap.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"

// Makes its rect fill its parent: when created and, while IsUpdate, every frame.
class StretchRect : public engine::Component {
public:
    StretchRect() = default;
    TIBBELOT_CLONEABLE(StretchRect)
    StretchRect(const StretchRect& other) : Component(other), IsUpdate(other.IsUpdate) {}

    bool IsUpdate = false;

    void Awake() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(_currentRect); }

private:
    void Stretch();
    engine::Ref<engine::RectTransform> _currentRect;
};

// The name the later screens use for it.
using StretchRectTransform = StretchRect;
