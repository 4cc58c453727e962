/*
 * Plays lists of tweens step by step, driven by their completion callbacks.
 * PlayAnimationsInSequence only sets a flag; the next LateUpdate stops old tweens, resets the
 * elements and starts the first step. Completions are counted, and when the count reaches the
 * step's size the next step starts or the final callback runs.
 */
#include "ui/UIAnimationSequence.h"

#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace {

// Looks on the animated element, not on the settings component; null when the settings, the
// element or the animator is absent.
engine::Animator* AnimatorOf(UIAnimationProperties* animation) {
    engine::RectTransform* element = animation ? animation->uiElement.Get() : nullptr;
    return element ? element->GetComponent<engine::Animator>() : nullptr;
}

}  // namespace

void UIAnimationSequence::PlayAnimationsInSequence() {
    if (animationSteps.empty()) return;
    shouldResetAnimations = true;
    currentStepIndex = 0;
}

void UIAnimationSequence::LateUpdate() {
    if (!shouldResetAnimations) return;
    // Stopping comes before the reset, since a tween still running would write over the start
    // values.
    StopRunningTweens();
    ResetAllAnimations();
    PlayStep(currentStepIndex);
    shouldResetAnimations = false;
}

void UIAnimationSequence::OnDestroy() {
    StopRunningTweens();
}

void UIAnimationSequence::StopRunningTweens() {
    // The run number goes up before the kills, so a completion that arrives from an old tween is
    // already stale. Swapping the list out keeps the loop independent of changes to _running.
    ++_run;
    std::vector<engine::tween::Tween> running;
    running.swap(_running);
    for (auto& t : running) t.Kill();
}

void UIAnimationSequence::ResetAllAnimations() {
    for (AnimationStep& step : animationSteps)
        for (auto& ref : step.animations) {
            UIAnimationProperties* animation = ref.Get();
            if (!animation) continue;
            // An enabled animator could write to the same element as the tween, so it stays off
            // until OnAnimationComplete turns it on again.
            if (engine::Animator* animator = AnimatorOf(animation)) animator->SetEnabled(false);
            animation->ResetToStartValues();
        }
}

void UIAnimationSequence::PlayStep(int index) {
    if (index < 0 || index >= static_cast<int>(animationSteps.size())) return;
    _completedInStep = 0;
    _running.clear();
    const unsigned run = _run;
    engine::Ref<UIAnimationSequence> self(this);
    // A copy of the list: a completion during this loop cannot change what is started.
    std::vector<engine::Ref<UIAnimationProperties>> animations =
        animationSteps[static_cast<size_t>(index)].animations;
    for (auto& ref : animations) {
        UIAnimationProperties* animation = ref.Get();
        if (!animation) continue;
        engine::Ref<UIAnimationProperties> animationRef(animation);
        engine::tween::Tween tween = animation->PlayAnimation();
        if (unscaledTime) tween.SetUpdate(true);
        tween.OnComplete([self, run, animationRef] {
            if (UIAnimationSequence* s = self.Get()) s->OnAnimationComplete(run, animationRef.Get());
        });
        _running.push_back(tween);
    }
}

void UIAnimationSequence::OnAnimationComplete(unsigned run, UIAnimationProperties* animation) {
    if (run != _run) return;
    if (engine::Animator* animator = AnimatorOf(animation)) animator->SetEnabled(true);
    ++_completedInStep;
    if (currentStepIndex < 0 || currentStepIndex >= static_cast<int>(animationSteps.size())) return;
    const auto& step = animationSteps[static_cast<size_t>(currentStepIndex)];
    // In a step of three animations the first two completions return here and the third moves on.
    if (_completedInStep < static_cast<int>(step.animations.size())) return;
    ++currentStepIndex;
    if (currentStepIndex < static_cast<int>(animationSteps.size()))
        PlayStep(currentStepIndex);
    else if (OnAllAnimationsComplete)
        OnAllAnimationsComplete();
}
