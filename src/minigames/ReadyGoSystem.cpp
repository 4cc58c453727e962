/*
 * Shows two signs one after the other from a single coroutine and then calls an end action.
 * StartAnimate stores the action and starts the routine; Stop, which OnDisable uses too, drops
 * both. _animating is true from the start until the routine finishes or is stopped.
 */
#include "minigames/ReadyGoSystem.h"

#include <algorithm>

#include "minigames/MiniGameSound.h"
#include "minigames/ScaleIn.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

using minigames::SetScale;

void ReadyGoSystem::StartAnimate(std::function<void()> onAnimationEnd) {
    // The old routine goes first, so it cannot finish and call the action stored on the next line.
    _routine.Reset();
    OnAnimationEnd = std::move(onAnimationEnd);
    SetScale(readyObj.Get(), 0.f);
    SetScale(goObj.Get(), 0.f);
    _animating = true;
    _routine = engine::OwnedRoutine::Start(this, [this] { return Animate(); });
}

void ReadyGoSystem::Stop() {
    _routine.Reset();
    OnAnimationEnd = nullptr;
    _animating = false;
    SetSigns(false, false);
}

void ReadyGoSystem::OnDisable() {
    if (_animating) Stop();
}

void ReadyGoSystem::SetSigns(bool ready, bool go) {
    if (auto* r = readyObj.Get()) r->SetActive(ready);
    if (auto* g = goObj.Get()) g->SetActive(go);
}

engine::Task<> ReadyGoSystem::Animate() {
    // One clock for the whole sequence, so its steps add up to 2.5 s of game time whatever the frames.
    const float readyAt = StartDelay;
    // With the present constants go comes at 0.3 + 0.3 + 0.8 = 1.4 s, and the end at 1.4 + 0.3 +
    // 0.8 = 2.5 s.
    const float goAt = readyAt + AnimationDuration + DelayBetweenAnimations;
    const float endAt = goAt + AnimationDuration + DelayAfterAnimation;
    // Fast at first, then slowing: halfway through, p = 0.5 gives a scale of 0.75. The clamp holds
    // the sign at 1 once it has grown.
    auto grow = [](float since) {
        const float p = std::clamp(since / AnimationDuration, 0.f, 1.f);
        return 1.f - (1.f - p) * (1.f - p);
    };
    float t = 0.f;
    bool readyShown = false, goShown = false;
    for (;;) {
        if (!readyShown && t >= readyAt) {
            readyShown = true;
            SetSigns(true, false);
            minigames::PlaySound(UIAudioType::MiniGameStart);
        }
        // Not an else branch: one very long frame can pass both times, and the start sound still
        // plays.
        if (!goShown && t >= goAt) {
            goShown = true;
            SetSigns(false, true);
        }
        if (t >= endAt) break;
        if (goShown)
            SetScale(goObj.Get(), grow(t - goAt));
        else if (readyShown)
            SetScale(readyObj.Get(), grow(t - readyAt));
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
    }
    SetSigns(false, false);
    _animating = false;
    // The member is emptied and _animating cleared before the call, so the action finds the
    // sequence already over.
    auto action = std::exchange(OnAnimationEnd, nullptr);
    if (action) action();
}
