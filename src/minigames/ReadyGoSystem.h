#pragma once
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/OwnedRoutine.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"

namespace engine {
class GameObject;
}

// The ready sign, then the go sign, before a play starts; 2.5 s of game time in all.
class ReadyGoSystem : public engine::Component {
public:
    static constexpr float AnimationDuration = 0.3f;
    static constexpr float DelayBetweenAnimations = 0.8f;
    static constexpr float DelayAfterAnimation = 0.8f;
    static constexpr float StartDelay = 0.3f;

    engine::Ref<engine::GameObject> readyObj, goObj;

    // A new call replaces a running sequence, whose end action then never runs.
    void StartAnimate(std::function<void()> onAnimationEnd);
    // Ends a running sequence without its end action; both signs off.
    void Stop();
    bool IsAnimating() const { return _animating; }

    void OnDisable() override;

private:
    engine::Task<> Animate();
    void SetSigns(bool ready, bool go);

    std::function<void()> OnAnimationEnd;
    engine::OwnedRoutine _routine;
    bool _animating = false;
};
