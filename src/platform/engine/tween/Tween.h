#pragma once
#include <functional>
#include <memory>

#include "platform/engine/tween/Ease.h"

namespace engine {
class AnimationCurve;
class Object;
}  // namespace engine

namespace engine::tween {

namespace detail {
class TweenCore;
}

enum class LoopType {
    Restart,      // every cycle runs from the start value again
    Yoyo,         // every other cycle runs backwards
    Incremental,  // every cycle continues from where the last one ended
};

// Handle to a running tween (or sequence). Copies share the tween; an empty handle, or one whose tween
// has been killed, accepts every call and does nothing. Setters return the handle for chaining and are
// meant to be called right after creation. A tween that has been put into a sequence is driven by that
// sequence: its own Kill, Complete, Pause, Play and Restart are ignored.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    Tween& SetEase(Ease ease);
    // `overshoot` is the Back overshoot or the Elastic amplitude; `period` the Elastic period.
    Tween& SetEase(Ease ease, float overshoot, float period = 0);
    Tween& SetEase(const AnimationCurve& curve);  // the curve maps progress 0..1 to eased 0..1
    Tween& SetDelay(float seconds);
    // `loops` -1 repeats for ever; 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: runs on unscaled time (keeps going at timeScale 0); false (default): game time.
    Tween& SetUpdate(bool unscaledTime);
    Tween& SetTarget(const void* target);
    // Killed without completing, and its setter never called again, once `owner` is destroyed.
    Tween& SetLink(const Object& owner);
    // The end value is taken as an offset from the start value (value tweens only).
    Tween& SetRelative(bool relative = true);

    Tween& OnStart(std::function<void()> fn);         // once, when the delay has passed
    Tween& OnUpdate(std::function<void()> fn);        // every advance, after the value is set
    Tween& OnStepComplete(std::function<void()> fn);  // at the end of every cycle
    Tween& OnComplete(std::function<void()> fn);      // once, at the end of the last cycle
    Tween& OnKill(std::function<void()> fn);          // once, when the tween dies for any reason

    // Stops the tween. With `complete` it first jumps to the end (for an endless loop: the end of the
    // current cycle) and fires OnComplete.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();
    // Back to the start value and the start of the delay, playing; start values read earlier are kept.
    void Restart();

    bool IsActive() const;  // false when empty, killed or completed
    bool IsPlaying() const;
    // Seconds played after the delay (all cycles, or only within the current one).
    float Elapsed(bool includeLoops = true) const;
    // One cycle, or all cycles (infinity for an endless loop).
    float Duration(bool includeLoops = true) const;

    const std::shared_ptr<detail::TweenCore>& Core() const { return core_; }

protected:
    std::shared_ptr<detail::TweenCore> core_;
};

}  // namespace engine::tween
