#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/tween/Tween.h"

#include "platform/engine/Transform.h"

// The scale-in every popup plays when it is shown.
class UIAnimationHandler : public engine::Component {
public:
    static constexpr float kDefaultDuration = 0.3f;

    UIAnimationHandler() = default;
    TIBBELOT_CLONEABLE(UIAnimationHandler)

    // The transform to scale, set by the scene.
    engine::Ref<engine::Transform> _target;

    // Scale 0 at once, then to 1 over duration with an out-back ease, on unscaled time (a popup opened
    // while the game is paused still appears). A scale-in still
    // running on the same target is stopped first, so showing twice never leaves two tweens fighting.
    // None without a target.
    engine::tween::Tween AnimateScaleIn(float duration = kDefaultDuration);
    static engine::tween::Tween AnimateScaleIn(engine::Transform* target, float duration = kDefaultDuration);
};
