#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Graphic.h"

// Dims a graphic while its toggle is off.
class ToggleOpacity : public engine::Component {
public:
    ToggleOpacity() = default;
    TIBBELOT_CLONEABLE(ToggleOpacity)

    engine::Ref<engine::Graphic> target;
    float activeOpacity = 1.f;
    float inactiveOpacity = 0.47f;

    // The colour stays; only its opacity changes.
    void SetOpacity(bool active);
};
