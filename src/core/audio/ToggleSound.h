#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Toggle;
}

// Gives its toggle the click sound when it is switched on, or on every change with playAnyCondition.
// The sound plays on the interface channel, at normal speed whatever the time scale.
class ToggleSound : public engine::Component {
public:
    bool playAnyCondition = false;

    ToggleSound() = default;
    explicit ToggleSound(bool playAny) : playAnyCondition(playAny) {}
    TIBBELOT_CLONEABLE(ToggleSound)
    // A copy hooks its own toggle when it is created.

    void Awake() override;
    void OnDestroy() override;

private:
    void OnValueChanged(bool isOn);

    engine::Fresh<engine::Ref<engine::Toggle>> _toggle;
};
