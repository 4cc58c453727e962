#pragma once
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/tween/Tween.h"

// The shared press animation of the game's buttons, driven by the state of the button on the same
// object: pressed, the object shrinks to kPressedScale of its rest scale; released or disabled, it
// springs back to rest with a small overshoot. Runs on unscaled time, so buttons answer while the
// game is paused.
class ButtonAnimator : public engine::Component {
public:
    static constexpr float kPressedScale = 0.92f;
    static constexpr float kPressDuration = 0.08f;
    static constexpr float kReleaseDuration = 0.3f;

    ButtonAnimator() = default;
    TIBBELOT_CLONEABLE(ButtonAnimator)
    // A copy starts at rest.

    bool IsShowingPressed() const { return _showingPressed; }

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Press();
    void Release();

    engine::Fresh<bool> _showingPressed = false;
    engine::Fresh<bool> _animating = false;  // the scale is away from rest, or on its way back
    engine::Fresh<glm::vec3> _restScale{1.f};
    engine::Fresh<engine::tween::Tween> _tween;
};
