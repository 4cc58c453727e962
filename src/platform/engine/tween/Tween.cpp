/*
 * Lets callers configure, steer and query a tween through a handle on a shared TweenCore. Setters
 * write straight into the core and skip an empty handle. Kill and Restart hold their own reference
 * to the core and do their work through Guarded. Pause, Play, Kill and Restart leave killed or
 * nested tweens alone.
 */
#include "platform/engine/tween/Tween.h"

#include <algorithm>
#include <limits>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Object.h"
#include "platform/engine/tween/TweenCore.h"

namespace engine::tween {

using detail::TweenCore;

Tween& Tween::SetEase(Ease ease) {
    return SetEase(ease, kDefaultOvershoot, 0);
}

Tween& Tween::SetEase(Ease ease, float overshoot, float period) {
    if (core_) {
        core_->ease = ease;
        core_->overshoot = overshoot;
        core_->period = period;
        // A curve from an earlier SetEase would otherwise stay set beside the new ease.
        core_->curve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    // Copies the curve, so the caller's may change or go away afterwards.
    if (core_) core_->curve = std::make_shared<const AnimationCurve>(curve);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (core_) core_->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (core_) {
        // Loops of -5 become -1 and 0 becomes 1, which keeps zero out of the product in Duration.
        core_->loops = loops < 0 ? -1 : std::max(loops, 1);
        core_->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (core_) core_->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    if (core_) core_->target = target;
    return *this;
}

Tween& Tween::SetLink(const Object& owner) {
    // Manager::Tick looks at the link before the playing flag, so even a paused tween dies with
    // its owner.
    if (core_) core_->link = owner.AliveToken();
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (core_) core_->relative = relative;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    if (core_) core_->SetCallback(&TweenCore::onStart, std::move(fn));
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (core_) core_->SetCallback(&TweenCore::onUpdate, std::move(fn));
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> fn) {
    if (core_) core_->SetCallback(&TweenCore::onStepComplete, std::move(fn));
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (core_) core_->SetCallback(&TweenCore::onComplete, std::move(fn));
    return *this;
}

Tween& Tween::OnKill(std::function<void()> fn) {
    if (core_) core_->SetCallback(&TweenCore::onKill, std::move(fn));
    return *this;
}

void Tween::Kill(bool complete) {
    // A local copy: a callback may reset the handle this was called on.
    std::shared_ptr<TweenCore> core = core_;
    if (!core || core->killed || core->nested) return;
    detail::Guarded(core, [&] { core->Kill(complete); });
}

void Tween::Pause() {
    // Only the flag changes: Tick skips the tween and elapsed stays, so Play resumes at the same
    // point.
    if (core_ && !core_->killed && !core_->nested) core_->playing = false;
}

void Tween::Play() {
    if (core_ && !core_->killed && !core_->nested) core_->playing = true;
}

void Tween::Restart() {
    std::shared_ptr<TweenCore> core = core_;
    if (!core || core->killed || core->nested) return;
    detail::Guarded(core, [&] { core->Restart(); });
}

bool Tween::IsActive() const {
    return core_ && !core_->killed;
}

bool Tween::IsPlaying() const {
    return IsActive() && core_->playing;
}

float Tween::Elapsed(bool includeLoops) const {
    if (!core_) return 0;
    if (!includeLoops) return float(std::max(0.0, core_->pos));
    // The delay does not count: with delay 2, elapsed 1.5 gives 0 and elapsed 5 gives 3.
    return float(std::max(0.0, core_->elapsed - core_->delay));
}

float Tween::Duration(bool includeLoops) const {
    if (!core_) return 0;
    if (!includeLoops) return float(core_->duration);
    // Tested before the product, where the -1 stored for endless loops would give a negative
    // length.
    if (core_->Infinite()) return std::numeric_limits<float>::infinity();
    return float(core_->duration * core_->loops);
}

}  // namespace engine::tween
