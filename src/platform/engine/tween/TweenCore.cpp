/*
 * Turns a time on one tween's timeline into a cycle, a position in it and a progress value, and
 * runs the user's code around that. Advance plays forward: Startup once the delay has passed, then
 * Render, then the callbacks, and at the end the kill of a root tween. Scrub renders a given time
 * without callbacks or kill. User code may kill or restart the tween in the middle of a step, so
 * killed and generation are checked before the step goes on.
 */
#include "platform/engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/tween/SequenceCore.h"

namespace engine::tween::detail {

namespace {
constexpr double kInfinity = std::numeric_limits<double>::infinity();
}

double TweenCore::FullDuration() const {
    if (Infinite()) return kInfinity;
    return delay + duration * std::max(loops, 1);
}

TweenCore& TweenCore::Root() {
    TweenCore* t = this;
    while (t->parent) t = t->parent;
    return *t;
}

void TweenCore::SetCallback(Callback slot, std::function<void()> fn) {
    this->*slot = std::move(fn);
    ++callbackEpoch;
}

float TweenCore::Eased(double frac) const {
    return curve ? curve->Evaluate(float(frac)) : Evaluate(ease, float(frac), overshoot, period);
}

bool TweenCore::Fire(Callback slot) {
    std::function<void()>& ref = this->*slot;
    if (!ref) return !killed;
    const uint32_t gen = generation;
    // Moved out while it runs, so a callback that replaces or clears its own slot is safe; put back
    // afterwards unless something replaced it meanwhile.
    struct Restore {
        TweenCore* self;
        Callback slot;
        std::function<void()> fn;
        uint32_t epoch;
        ~Restore() {
            if (self->callbackEpoch == epoch) self->*slot = std::move(fn);
        }
    } restore{this, slot, std::move(ref), callbackEpoch};
    // A moved-from std::function may still hold something, so the slot is emptied explicitly; a
    // nested Fire of the same slot then finds nothing to call.
    ref = nullptr;
    restore.fn();
    return !killed && gen == generation;
}

void TweenCore::FireOnKill() {
    if (!onKill) return;
    // The slot is emptied before the call, and an exception is logged here, so MarkKilled still
    // goes on to release the other callbacks.
    std::function<void()> fn = std::move(onKill);
    onKill = nullptr;
    try {
        fn();
    } catch (...) {
        LogError(std::current_exception());
    }
}

void TweenCore::Advance(double to, bool finish) {
    if (killed || completed) return;
    if (LinkDead()) {
        // A nested tween just stops being shown; the sequence decides about itself.
        if (!nested) Kill(false);
        return;
    }
    if (!finish && to < delay) {
        elapsed = std::max(to, 0.0);
        return;
    }
    const uint32_t gen = generation;
    if (!startedUp) {
        startedUp = true;
        Startup();
        if (!Fire(&TweenCore::onStart)) return;
    }
    const bool fresh = !rendered;
    rendered = true;

    // Index of the last cycle, or -1 while there is no end. Finishing an endless tween makes its
    // current cycle the last one.
    const long long lastLoop = Infinite() ? (finish ? loop : -1) : std::max(loops, 1) - 1;
    double after = std::max(0.0, to - delay);
    long long newLoop;
    double newPos;
    long long crossed;  // cycle ends passed by this step
    bool done;
    if (duration <= 0) {
        // No time to pass: a finite tween ends at once, an endless one ends a cycle per advance.
        done = lastLoop >= 0;
        newLoop = done ? lastLoop : (fresh ? 0 : loop + 1);
        newPos = 0;
        after = 0;
        crossed = done ? lastLoop + 1 - loop : 1;
    } else {
        // With delay 0.5, duration 2 and loops 3, a fresh tween advanced to 5 has after 4.5: loop
        // 2, position 0.5, two cycle ends crossed. Advanced to 7 it is past the end at 6: loop 2,
        // position 2, three crossed.
        const double end = lastLoop >= 0 ? double(lastLoop + 1) * duration : kInfinity;
        if (finish || after >= end) {
            done = true;
            newLoop = lastLoop;
            newPos = duration;
            after = end;
        } else {
            done = false;
            newLoop = static_cast<long long>(std::floor(after / duration));
            newPos = after - double(newLoop) * duration;
            if (newPos >= duration) {  // rounding at a cycle boundary
                ++newLoop;
                newPos = 0;
            }
            newPos = std::max(newPos, 0.0);
        }
        crossed = newLoop - loop + (done ? 1 : 0);
    }
    elapsed = delay + after;
    const long long fromLoop = loop;
    const double fromPos = fresh ? -1.0 : pos;
    loop = newLoop;
    pos = newPos;
    Render(fromLoop, fromPos, newLoop, newPos, true);
    if (killed || gen != generation) return;

    if (!Fire(&TweenCore::onUpdate)) return;
    if (onStepComplete) {
        for (long long i = 0; i < crossed; ++i)
            if (!Fire(&TweenCore::onStepComplete)) return;
    }
    if (done) {
        completed = true;
        // An onComplete that calls Restart makes Fire return false, so the replayed tween does not
        // reach the kill below.
        if (!Fire(&TweenCore::onComplete)) return;
        if (!nested) MarkKilled();
    }
}

void TweenCore::Scrub(double to) {
    // Before Startup there are no start values to show, so an unstarted tween is left as it is.
    if (killed || !startedUp || LinkDead()) return;
    const double full = FullDuration();
    to = std::clamp(to, 0.0, full);
    if (rendered && to == elapsed) return;
    const double after = std::max(0.0, to - delay);
    long long newLoop = 0;
    double newPos = 0;
    if (duration <= 0) {
        // A zero-length cycle shows its end only once reached; -1 marks "before it".
        newPos = (to < full || to <= 0) ? -1.0 : 0.0;
    } else if (!Infinite() && after >= duration * std::max(loops, 1)) {
        newLoop = std::max(loops, 1) - 1;
        newPos = duration;
    } else {
        newLoop = static_cast<long long>(std::floor(after / duration));
        newPos = std::max(0.0, after - double(newLoop) * duration);
    }
    const long long fromLoop = loop;
    const double fromPos = pos;
    elapsed = to;
    loop = newLoop;
    pos = newPos;
    // Going back below the end clears completed; otherwise a later Advance would return at once.
    completed = completed && to >= full;
    rendered = true;
    Render(fromLoop, fromPos, newLoop, newPos, false);
}

void TweenCore::Render(long long, double, long long toLoop, double toPos, bool) {
    double frac = duration > 0 ? std::clamp(toPos / duration, 0.0, 1.0) : (toPos < 0 ? 0.0 : 1.0);
    // Cycles count from 0, so the odd ones run backwards: position 0.5 of 2 in cycle 1 gives 0.25,
    // mirrored to 0.75.
    if (loopType == LoopType::Yoyo && (toLoop & 1)) frac = 1 - frac;
    Apply(frac, toLoop);
}

void TweenCore::ResetForReplay() {
    elapsed = 0;
    loop = 0;
    pos = 0;
    completed = false;
    rendered = false;
}

void TweenCore::Restart() {
    if (killed || nested) return;
    if (LinkDead()) {
        Kill(false);
        return;
    }
    ++generation;
    // Renders the beginning from the current loop and pos, so it comes before the reset. Scrub
    // also sets rendered, which the reset clears to make the next Advance a fresh one.
    if (rendered) Scrub(0);
    ResetForReplay();
    playing = true;
}

void TweenCore::Kill(bool complete) {
    if (killed) return;
    if (complete && !LinkDead()) Advance(elapsed, true);
    // Completing kills a root tween inside Advance already; a nested one, or one restarted by its
    // callback, is still alive here.
    if (!killed) MarkKilled();
}

void TweenCore::MarkKilled() {
    if (killed) return;
    killed = true;
    playing = false;
    KillContents();
    FireOnKill();
    // Nothing runs any more: let go of what the callbacks hold (they may hold this tween's handle).
    onStart = onUpdate = onStepComplete = onComplete = nullptr;
    // The new epoch keeps a Fire still on the stack from putting its callback back into the
    // emptied slot.
    ++callbackEpoch;
}

void TweenCore::Drop() {
    killed = true;
    playing = false;
    onStart = onUpdate = onStepComplete = onComplete = onKill = nullptr;
    ++callbackEpoch;
}

void Fail(const std::shared_ptr<TweenCore>& core, const std::exception_ptr& error) {
    LogError(error);
    // An error in a nested tween ends the whole tree it belongs to.
    if (core) core->Root().Kill(false);
}

}  // namespace engine::tween::detail
