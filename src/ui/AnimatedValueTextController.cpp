/*
 * Drives a number text from the value shown to a target, one step a frame. InitValue sets both
 * values at once, while UpdateValue moves the target and starts Count, which redraws through Show
 * until the two are equal.
 */
#include "ui/AnimatedValueTextController.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

void AnimatedValueTextController::InitValue(int initialValue,
                                            std::function<std::string(int)> formatFunction) {
    if (!valueText) valueText.Reset(GetGameObject()->GetComponent<engine::Text>());
    currentDisplayedValue = targetValue = initialValue;
    valueToString = formatFunction ? std::move(formatFunction) : [](int v) { return std::to_string(v); };
    Show();
}

void AnimatedValueTextController::Show() {
    if (!valueToString) valueToString = [](int v) { return std::to_string(v); };
    if (auto* t = valueText.Get()) t->SetText(valueToString(currentDisplayedValue));
}

void AnimatedValueTextController::UpdateValue(int newValue) {
    targetValue = newValue;
    animationStartTime = static_cast<float>(engine::Time::time());
    // The old count must end first, or two routines would write currentDisplayedValue.
    StopAllRoutines();
    if (!GetGameObject()->ActiveInHierarchy()) {
        currentDisplayedValue = targetValue;
        Show();
        return;
    }
    _routine = StartRoutine([this] { return Count(); });
}

engine::Task<> AnimatedValueTextController::Count() {
    // Counting starts from the number on screen, so an update in mid-count carries on without a
    // jump.
    const int from = currentDisplayedValue;
    while (currentDisplayedValue != targetValue) {
        // The floor of 1e-4 keeps a zero duration from dividing by zero. From 10 to 20 at p =
        // 0.25, the step of 2.5 rounds to 2 and 12 is shown.
        const float p = std::clamp((static_cast<float>(engine::Time::time()) - animationStartTime) /
                                       std::max(animationDuration, 1e-4f),
                                   0.f, 1.f);
        // Halves round to the even neighbour.
        currentDisplayedValue =
            from + static_cast<int>(std::nearbyint(static_cast<float>(targetValue - from) * p));
        Show();
        co_await engine::NextFrame();
    }
    Show();
}
