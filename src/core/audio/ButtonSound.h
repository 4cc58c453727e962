#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
}

// Gives its button the click sound: on the interface channel, at normal speed whatever the time scale.
// Its listener goes on the button when it is created, so it runs before actions that code adds later
// (listeners the scene wires into the button run first, as for every button).
class ButtonSound : public engine::Component {
public:
    ButtonSound() = default;
    TIBBELOT_CLONEABLE(ButtonSound)
    // A copy hooks its own button when it is created.

    void Awake() override;
    void OnDestroy() override;

private:
    void PlayClickSound();

    engine::Fresh<engine::Ref<engine::Button>> _button;
};
