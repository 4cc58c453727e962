/*
 * Builds timelines through a handle: each call forwards to the shared SequenceCore and returns the
 * handle for chaining. The core decides whether an edit is allowed, so a refused one is dropped
 * there while the chain goes on. A null handle skips the call.
 */
#include "platform/engine/tween/Sequence.h"

#include "platform/engine/tween/SequenceCore.h"

namespace engine::tween {

namespace {
detail::SequenceCore* AsSequence(const std::shared_ptr<detail::TweenCore>& core) {
    // The cast is unchecked; it relies on the Sequence constructors leaving core_ either null or
    // pointing to a SequenceCore.
    return static_cast<detail::SequenceCore*>(core.get());
}
}  // namespace

Sequence::Sequence() {
    auto core = std::make_shared<detail::SequenceCore>();
    // The manager's list gets its own shared_ptr, so the sequence lives on if this handle goes
    // away.
    detail::Register(core);
    core_ = std::move(core);
}

Sequence& Sequence::Append(const Tween& tween) {
    if (core_) AsSequence(core_)->Append(tween.Core());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (core_) AsSequence(core_)->Join(tween.Core());
    return *this;
}

Sequence& Sequence::Insert(float atTime, const Tween& tween) {
    if (core_) AsSequence(core_)->Insert(atTime, tween.Core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (core_) AsSequence(core_)->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (core_) AsSequence(core_)->PrependInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (core_) AsSequence(core_)->AppendCallback(std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> fn) {
    if (core_) AsSequence(core_)->InsertCallback(atTime, std::move(fn));
    return *this;
}

}  // namespace engine::tween
