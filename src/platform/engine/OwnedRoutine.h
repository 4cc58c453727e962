#pragma once
#include <memory>
#include <utility>

#include "platform/engine/Cancellation.h"
#include "platform/engine/Component.h"
#include "platform/engine/Task.h"

namespace engine {

// The handle of a routine its holder must be able to stop. Unlike a Task, which only detaches when it
// is dropped, this handle stops its routine when it is reassigned or destroyed, so "start again"
// cannot leave the old routine running beside the new one. Stop() stops the routine but keeps the
// handle set: some owners read "a routine is remembered" as a state of their own (a guard that lasts
// until they Reset it).
//
// A copy owns nothing: a component copied with its handle member starts without a routine and can
// never stop the original's.
class [[nodiscard]] OwnedRoutine {
public:
    OwnedRoutine() = default;
    // Takes over a routine running under `token` (cancelling it stops the routine alone); `task` tells
    // whether it has finished.
    OwnedRoutine(std::shared_ptr<CancellationState> token, std::shared_ptr<TaskStateBase> task)
        : token_(std::move(token)), task_(std::move(task)) {}

    // Starts `routine` on `owner`: it stops with the owner too (destroyed or deactivated). The first
    // step runs inside the call. No owner: nothing runs and the handle is empty.
    template <class F>
    static OwnedRoutine Start(Component* owner, F&& routine) {
        if (!owner) return {};
        std::shared_ptr<CancellationState> token;
        // Read inside the first step, which runs under the routine's own token before StartRoutine returns.
        auto task = owner->StartRoutine([&token, r = std::forward<F>(routine)]() mutable {
            token = AmbientCancellation::Current();
            return r();
        });
        return OwnedRoutine(std::move(token), task.State());
    }

    OwnedRoutine(const OwnedRoutine&) noexcept {}
    OwnedRoutine& operator=(const OwnedRoutine& other) {
        if (this != &other) Reset();
        return *this;
    }
    OwnedRoutine(OwnedRoutine&& other) noexcept
        : token_(std::exchange(other.token_, nullptr)), task_(std::exchange(other.task_, nullptr)) {}
    OwnedRoutine& operator=(OwnedRoutine&& other) noexcept {
        if (this != &other) {
            Stop();
            token_ = std::exchange(other.token_, nullptr);
            task_ = std::exchange(other.task_, nullptr);
        }
        return *this;
    }
    ~OwnedRoutine() { Stop(); }

    // Stops the routine; the handle stays set. A routine that stops itself ends at its next wait.
    void Stop() {
        if (token_) token_->Cancel();
    }
    // Stops the routine and empties the handle.
    void Reset() {
        Stop();
        token_.reset();
        task_.reset();
    }

    // Set: a routine was started into this handle and it has not been reset, whether or not it runs.
    explicit operator bool() const { return static_cast<bool>(token_); }
    // Set, not stopped and not yet at its end.
    bool IsRunning() const { return token_ && !token_->IsCancelled() && !(task_ && task_->done); }
    // Set and stopped (by Stop or with its owner).
    bool IsStopped() const { return token_ && token_->IsCancelled(); }

private:
    std::shared_ptr<CancellationState> token_;
    std::shared_ptr<TaskStateBase> task_;
};

}  // namespace engine
