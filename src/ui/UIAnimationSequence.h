#pragma once
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/tween/Tween.h"
#include "ui/AnimationStep.h"

// A scene-built series of steps of UI tweens, played one step after another. Arming it puts every
// element at its start value in the next late phase and plays the first step; a step ends when all of
// its tweens have completed, so a step without animations, or with an endless one, never ends.
class UIAnimationSequence : public engine::Component {
public:
    UIAnimationSequence() = default;
    TIBBELOT_CLONEABLE(UIAnimationSequence)

    std::vector<AnimationStep> animationSteps;
    int currentStepIndex = 0;
    engine::Fresh<bool> shouldResetAnimations = false;  // a copy starts unarmed
    // Plays on real time rather than game time: a popup's entry still plays while the game is paused.
    bool unscaledTime = false;
    // Runs after the last step.
    std::function<void()> OnAllAnimationsComplete;

    // Arms the sequence (nothing happens without steps). Arming it again while it plays stops the
    // earlier run's tweens and starts over from the first step.
    void PlayAnimationsInSequence();

    void LateUpdate() override;
    void OnDestroy() override;

private:
    void ResetAllAnimations();
    void PlayStep(int index);
    void OnAnimationComplete(unsigned run, UIAnimationProperties* animation);
    void StopRunningTweens();

    engine::Fresh<unsigned> _run = 0u;  // tells a completion of an earlier run from one of the current run
    engine::Fresh<int> _completedInStep = 0;
    engine::Fresh<std::vector<engine::tween::Tween>> _running;
};
