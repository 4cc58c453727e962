#include "minigames/ReadyGoSystem.h"

#include <algorithm>

#include "minigames/MiniGameSound.h"
#include "minigames/ScaleIn.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

using minigames::SetScale;

void ReadyGoSystem::StartAnimate(std::function<void()> onAnimationEnd) {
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
    co_await engine::Seconds(StartDelay);
    SetSigns(true, false);
    minigames::PlaySound(UIAudioType::MiniGameStart);
    co_await minigames::ScaleIn(readyObj.Get(), AnimationDuration, minigames::ScaleEase::OutQuad);
    co_await engine::Seconds(DelayBetweenAnimations);
    SetSigns(false, true);
    co_await minigames::ScaleIn(goObj.Get(), AnimationDuration, minigames::ScaleEase::OutQuad);
    co_await engine::Seconds(DelayAfterAnimation);
    SetSigns(false, false);
    _animating = false;
    auto action = std::exchange(OnAnimationEnd, nullptr);
    if (action) action();
}
