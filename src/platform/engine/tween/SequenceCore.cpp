/*
 * Lays tweens and callbacks out on one timeline and plays them by moving a playhead over it.
 * Building calls pass CanEdit, then change items_ or duration; Render maps each cycle through
 * Timeline and hands the stretch to PlayForward or PlayBackward. Adopted tweens are marked nested,
 * so the manager leaves them to this class. Forward play stops as soon as a callback has killed
 * the sequence or generation has moved on.
 */
#include "platform/engine/tween/SequenceCore.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Debug.h"

namespace engine::tween::detail {

namespace {
void LogMisuse(const char* what) {
    Debug::LogError(std::string("tween: ") + what);
}
}  // namespace

SequenceCore::SequenceCore() {
    ease = Ease::Linear;
}

// Handles may keep a child alive longer than this object, and its parent is a raw pointer.
SequenceCore::~SequenceCore() {
    for (Item& item : items_)
        if (item.tween) item.tween->parent = nullptr;
}

// Nested sequences are closed to edits because the parent stored their length in Place; later
// growth would not reach it.
bool SequenceCore::CanEdit() const {
    if (killed) return false;
    if (startedUp || nested) {
        LogMisuse("a sequence cannot be changed once it has started or has been nested");
        return false;
    }
    return true;
}

bool SequenceCore::Adopt(const std::shared_ptr<TweenCore>& tween) {
    if (!tween || tween->killed) return false;
    if (tween->nested || tween->startedUp) {
        LogMisuse("a tween that has started or is in a sequence cannot be added to a sequence");
        return false;
    }
    for (const TweenCore* t = this; t; t = t->parent)
        if (t == tween.get()) {
            LogMisuse("a sequence cannot contain itself");
            return false;
        }
    // Inside a sequence an endless tween would never let the next item start.
    if (tween->Infinite()) tween->loops = 1;
    tween->nested = true;
    tween->parent = this;
    tween->elapsed = 0;
    tween->playing = true;
    return true;
}

// The length is read once, here. With tweens of full duration 2, 1 and 4: Append puts the first at
// 0, Append the second at 2 (duration 3), and Join the third also at 2, so duration becomes 6.
void SequenceCore::Place(double start, const std::shared_ptr<TweenCore>& tween) {
    Item item;
    item.start = start;
    item.length = tween->FullDuration();
    item.tween = tween;
    duration = std::max(duration, start + item.length);
    lastStart_ = start;
    items_.push_back(std::move(item));
}

void SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) {
    if (CanEdit() && Adopt(tween)) Place(duration, tween);
}

void SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) {
    if (CanEdit() && Adopt(tween)) Place(lastStart_, tween);
}

void SequenceCore::Insert(double atTime, const std::shared_ptr<TweenCore>& tween) {
    if (CanEdit() && Adopt(tween)) Place(std::max(0.0, atTime), tween);
}

// lastStart_ stays put, so a Join after the interval still lines up with the tween before it.
void SequenceCore::AppendInterval(double seconds) {
    if (CanEdit() && seconds > 0) duration += seconds;
}

void SequenceCore::PrependInterval(double seconds) {
    if (!CanEdit() || !(seconds > 0)) return;
    for (Item& item : items_) item.start += seconds;
    lastStart_ += seconds;
    duration += seconds;
}

void SequenceCore::InsertCallback(double atTime, std::function<void()> fn) {
    if (!CanEdit() || !fn) return;
    Item item;
    item.start = std::max(0.0, atTime);
    item.callback = std::move(fn);
    duration = std::max(duration, item.start);
    items_.push_back(std::move(item));
}

double SequenceCore::Timeline(long long cycle, double p) const {
    if (duration <= 0) return 0;
    // Yoyo mirrors odd cycles before easing: with duration 4, p = 1 becomes x = 3.
    const double x = Backward(cycle) ? duration - p : p;
    if (ease == Ease::Linear && !curve) return x;
    return double(Eased(x / duration)) * duration;
}

void SequenceCore::Render(long long fromLoop, double fromPos, long long toLoop, double toPos, bool forward) {
    if (!forward) {
        PlayBackward(Timeline(toLoop, toPos));
        return;
    }
    const uint32_t gen = generation;
    // One call may span several cycles. With Restart loops, linear ease and duration 2, going from
    // loop 0 at 1.5 to loop 2 at 0.5 plays 1.5 to 2, then -1 to 2, then -1 to 0.5.
    for (long long cycle = fromLoop; cycle <= toLoop; ++cycle) {
        double a;
        if (cycle == fromLoop && fromPos >= 0) {
            a = Timeline(cycle, fromPos);
        } else if (Backward(cycle)) {
            a = duration;  // coming back from the end, where the forward cycle left everything
        } else {
            if (cycle != fromLoop) ResetChildren();
            // Below zero, so that a callback at time 0 passes the a < start test.
            a = -1;
        }
        const double b = Timeline(cycle, cycle == toLoop ? toPos : duration);
        if (b >= a)
            PlayForward(a, b, gen);
        else
            PlayBackward(b);
        if (killed || gen != generation) return;
    }
}

void SequenceCore::PlayForward(double a, double b, uint32_t gen) {
    // Items cannot change once the sequence plays, so indices and references stay valid.
    for (Item& item : items_) {
        if (!item.tween) {
            // Half-open, so a callback at 2 fires on the step from 1 to 2 and not again on 2 to 3.
            if (a < item.start && item.start <= b) {
                item.callback();
                if (killed || gen != generation) return;
            }
            continue;
        }
        if (b < item.start) continue;
        TweenCore& child = *item.tween;
        if (child.killed || child.completed) continue;
        const double target = std::min(b - item.start, item.length);
        if (child.rendered && target < child.elapsed)
            child.Scrub(target);
        else
            child.Advance(target);
        if (killed || gen != generation) return;
    }
}

void SequenceCore::PlayBackward(double b) {
    // With tweens at 0..1 and 1..2 added in that order on the same value, playhead 0.5 scrubs the
    // second to 0, then the first to 0.5, whose value stands.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (!it->tween) continue;
        it->tween->Scrub(std::clamp(b - it->start, 0.0, it->length));
    }
}

void SequenceCore::ResetChildren() {
    for (Item& item : items_)
        if (item.tween) item.tween->ResetForReplay();
}

void SequenceCore::ResetForReplay() {
    TweenCore::ResetForReplay();
    ResetChildren();
}

// Tween::Kill and the manager pass over nested tweens, so their end has to come from the sequence.
void SequenceCore::KillContents() {
    for (Item& item : items_)
        if (item.tween) item.tween->MarkKilled();
}

void SequenceCore::Drop() {
    TweenCore::Drop();
    // Callbacks stay: one of them may be the code running this.
    for (Item& item : items_)
        if (item.tween) item.tween->Drop();
}

}  // namespace engine::tween::detail
