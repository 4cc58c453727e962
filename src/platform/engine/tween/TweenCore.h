#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/tween/Ease.h"
#include "platform/engine/tween/Tween.h"

namespace engine::tween::detail {

class SequenceCore;

// State and timeline of one tween, shared by the handles, the manager and a parent sequence (internal, so
// plainly public). The timeline is: delay, then `loops` cycles of `duration`. Time is kept in double so
// endless loops stay precise over a long session. Everything runs on the main thread.
class TweenCore {
public:
    using Callback = std::function<void()> TweenCore::*;

    virtual ~TweenCore() = default;

    // Settings.
    double delay = 0;
    double duration = 0;
    int loops = 1;  // -1: for ever
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    float overshoot = kDefaultOvershoot;
    float period = 0;
    std::shared_ptr<const AnimationCurve> curve;
    bool unscaled = false;
    bool relative = false;
    const void* target = nullptr;
    std::shared_ptr<bool> link;  // alive token of the owner, when linked

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // State.
    double elapsed = 0;  // on the whole timeline, delay included
    long long loop = 0;  // current cycle
    double pos = 0;      // within the current cycle
    bool playing = true;
    bool killed = false;
    bool completed = false;
    bool startedUp = false;          // start values read and OnStart fired
    bool rendered = false;           // a value was set since the start (or the last restart)
    uint32_t generation = 0;         // bumped by Restart so running code notices
    uint32_t callbackEpoch = 0;      // bumped whenever a callback is replaced
    bool nested = false;             // owned and driven by a sequence, for good
    SequenceCore* parent = nullptr;  // that sequence while it exists

    bool LinkDead() const { return link && !*link; }
    bool Infinite() const { return loops < 0; }
    // Delay plus every cycle; infinity for an endless loop.
    double FullDuration() const;
    TweenCore& Root();

    void SetCallback(Callback slot, std::function<void()> fn);

    // Moves forward to `to` on the timeline, setting the value and firing callbacks. With `finish` it
    // goes straight to the end (of the current cycle when endless) and completes.
    void Advance(double to, bool finish = false);
    // Sets the state at `to` without any callback (used when a sequence plays backwards).
    void Scrub(double to);
    // Back to the beginning of the timeline so it can be played again.
    virtual void ResetForReplay();
    void Restart();
    // Completes first when asked, then marks it killed and fires OnKill. Linked tweens whose owner is
    // gone are never completed (their setter must not run).
    void Kill(bool complete);
    // Marks it (and what it contains) killed without any callback.
    virtual void Drop();

    // Hooks for the kinds of tween.

    // Reads start values from the getter; called once, when the delay has passed.
    virtual void Startup() {}
    // Shows the state of the timeline moving from (fromLoop, fromPos) to (toLoop, toPos) within cycles;
    // fromPos < 0 means "before the start of fromLoop". `forward` is false for scrubbing backwards.
    virtual void Render(long long fromLoop, double fromPos, long long toLoop, double toPos, bool forward);
    // Value tweens: set the value for progress `frac` (0..1, already mirrored for yoyo) in cycle `cycle`.
    virtual void Apply(double frac, long long cycle) {
        (void)frac;
        (void)cycle;
    }
    // Eased progress for `frac` in 0..1.
    float Eased(double frac) const;
    // Marks killed and fires OnKill; nested tweens die first.
    void MarkKilled();
    virtual void KillContents() {}
    // Calls the callback in `slot`; false when the tween was killed or restarted meanwhile.
    bool Fire(Callback slot);
    void FireOnKill();
};

// Adds a new root tween to the manager; it is first advanced by the next Tick.
void Register(std::shared_ptr<TweenCore> core);
// Logs an exception that escaped a tween's callback, getter or setter.
void LogError(const std::exception_ptr& error);
// Logs `error` and kills `core` without completing it.
void Fail(const std::shared_ptr<TweenCore>& core, const std::exception_ptr& error);

// Runs `fn` on behalf of the root tween `core`: whatever its callbacks, getter or setter throw is
// logged and kills that tween, so one faulty tween cannot stop the others.
template <class F>
void Guarded(const std::shared_ptr<TweenCore>& core, F&& fn) {
    try {
        fn();
    } catch (...) {
        Fail(core, std::current_exception());
    }
}

}  // namespace engine::tween::detail
