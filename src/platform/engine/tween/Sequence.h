#pragma once
#include <cstddef>
#include <functional>

#include "platform/engine/tween/Tween.h"

namespace engine::tween {

// Handle to a timeline of tweens and callbacks, itself a tween. `tween::Sequence()` makes a new empty
// sequence that starts playing at the next Tick; `Sequence(nullptr)` is an empty handle (a member that
// starts as "none" can also simply be a Tween). Build it right away: once it has started, or has been
// put into another sequence, it cannot be changed. Tweens added to it must not have started, and must be
// set up (duration, delay, loops) before they are added; an endless tween in it plays once.
class Sequence : public Tween {
public:
    Sequence();
    explicit Sequence(std::nullptr_t) {}

    Sequence& Append(const Tween& tween);                // after everything so far
    Sequence& Join(const Tween& tween);                  // with the last appended or inserted tween
    Sequence& Insert(float atTime, const Tween& tween);  // at a time of its own
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);  // moves everything later
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atTime, std::function<void()> fn);

    // The tween setters, returning the sequence for chaining. The ease (default Linear) warps the
    // whole timeline. Incremental loops play like Restart.
    Sequence& SetEase(Ease ease) { return Self(Tween::SetEase(ease)); }
    Sequence& SetEase(Ease ease, float overshoot, float period = 0) {
        return Self(Tween::SetEase(ease, overshoot, period));
    }
    Sequence& SetEase(const AnimationCurve& curve) { return Self(Tween::SetEase(curve)); }
    Sequence& SetDelay(float seconds) { return Self(Tween::SetDelay(seconds)); }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Self(Tween::SetLoops(loops, type));
    }
    Sequence& SetUpdate(bool unscaledTime) { return Self(Tween::SetUpdate(unscaledTime)); }
    Sequence& SetTarget(const void* target) { return Self(Tween::SetTarget(target)); }
    Sequence& SetLink(const Object& owner) { return Self(Tween::SetLink(owner)); }
    Sequence& OnStart(std::function<void()> fn) { return Self(Tween::OnStart(std::move(fn))); }
    Sequence& OnUpdate(std::function<void()> fn) { return Self(Tween::OnUpdate(std::move(fn))); }
    Sequence& OnStepComplete(std::function<void()> fn) { return Self(Tween::OnStepComplete(std::move(fn))); }
    Sequence& OnComplete(std::function<void()> fn) { return Self(Tween::OnComplete(std::move(fn))); }
    Sequence& OnKill(std::function<void()> fn) { return Self(Tween::OnKill(std::move(fn))); }

private:
    Sequence& Self(Tween&) { return *this; }
};

}  // namespace engine::tween
