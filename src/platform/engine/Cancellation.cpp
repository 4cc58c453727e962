/*
 * Cancels trees of tasks by destroying their frames, and tracks the token current on each thread.
 */
#include "platform/engine/Cancellation.h"

#include <algorithm>

#include "platform/engine/Task.h"

namespace engine {

namespace {
thread_local std::shared_ptr<CancellationState> t_ambient;
}  // namespace

void CancellationState::Cancel() {
    if (cancelled_) return;
    // Set before any frame is destroyed, so a nested Cancel returns at once and MakeChild yields a
    // cancelled child.
    cancelled_ = true;
    // Destroying frames may release the last other owner of this state.
    auto keep = shared_from_this();
    // Iterates over a copy because frames_ can change during destruction; the lookup skips frames
    // already removed.
    auto frames = frames_;
    for (PromiseBase* p : frames) {
        if (std::find(frames_.begin(), frames_.end(), p) != frames_.end()) p->DestroyFrame();
    }
    auto children = std::move(children_);
    for (auto& w : children)
        if (auto c = w.lock()) c->Cancel();
}

void CancellationState::RemoveFrame(PromiseBase* p) {
    std::erase(frames_, p);
}

std::shared_ptr<CancellationState> CancellationState::MakeChild() {
    auto child = std::make_shared<CancellationState>();
    if (cancelled_) {
        child->cancelled_ = true;
        return child;
    }
    // Children are held weakly, so expired entries are cleared here to keep the list from growing.
    std::erase_if(children_, [](auto& w) { return w.expired(); });
    children_.push_back(child);
    return child;
}

AmbientCancellation::AmbientCancellation(std::shared_ptr<CancellationState> token) : saved_(t_ambient) {
    t_ambient = std::move(token);
}
AmbientCancellation::~AmbientCancellation() {
    t_ambient = std::move(saved_);
}
const std::shared_ptr<CancellationState>& AmbientCancellation::Current() {
    return t_ambient;
}
void AmbientCancellation::SetCurrent(std::shared_ptr<CancellationState> token) {
    t_ambient = std::move(token);
}

}  // namespace engine
