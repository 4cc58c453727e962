#pragma once
#include <glm/vec3.hpp>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/tween/Tween.h"

namespace engine {
class RectTransform;
}

// One tween of a UI animation sequence, set up by the scene: what is animated on which element, from
// where to where, how long and how it loops.
class UIAnimationProperties : public engine::Component {
public:
    enum class AnimationType { Move = 0, Scale = 1, Rotate = 2, Fade = 3 };

    UIAnimationProperties() = default;
    TIBBELOT_CLONEABLE(UIAnimationProperties)

    engine::Ref<engine::RectTransform> uiElement;
    AnimationType animationType = AnimationType::Move;
    float animationDuration = 0.5f;
    glm::vec3 startOffset{0.f, -100.f, 0.f};
    glm::vec3 endOffset{0.f};
    glm::vec3 startScale{1.f};
    glm::vec3 endScale{1.f};
    float startRotation = 0.f;  // degrees about z
    float endRotation = 0.f;
    float startAlpha = 1.f;
    float endAlpha = 1.f;
    bool useCurve = false;
    engine::AnimationCurve curve;
    engine::tween::Ease easeType = engine::tween::Ease::OutBounce;
    float delay = 0.f;
    int loops = 1;  // -1 for ever
    engine::tween::LoopType loopType = engine::tween::LoopType::Restart;

    // Applies the start value at once and starts the tween to the end value; none for an unknown type
    // or without an element.
    engine::tween::Tween PlayAnimation();
    // Puts the element at its start value. Fade only touches an element that already has a canvas group.
    void ResetToStartValues();
};
