#pragma once
#include <memory>
#include <vector>

namespace engine {

struct PromiseBase;

// Shared cancellation state. Cancelling destroys every suspended frame that runs under it and
// cancels its children; a cancelled routine never resumes.
class CancellationState : public std::enable_shared_from_this<CancellationState> {
public:
    bool IsCancelled() const { return cancelled_; }
    void Cancel();
    std::shared_ptr<CancellationState> MakeChild();

    void AddFrame(PromiseBase* p) { frames_.push_back(p); }
    void RemoveFrame(PromiseBase* p);

private:
    bool cancelled_ = false;
    std::vector<std::weak_ptr<CancellationState>> children_;
    std::vector<PromiseBase*> frames_;
};

class CancellationToken {
public:
    CancellationToken() = default;
    explicit CancellationToken(std::shared_ptr<CancellationState> s) : state_(std::move(s)) {}
    bool IsCancellationRequested() const { return state_ && state_->IsCancelled(); }
    bool CanBeCanceled() const { return static_cast<bool>(state_); }
    const std::shared_ptr<CancellationState>& State() const { return state_; }
    static CancellationToken None() { return {}; }

private:
    std::shared_ptr<CancellationState> state_;
};

class CancellationTokenSource {
public:
    CancellationTokenSource() : state_(std::make_shared<CancellationState>()) {}
    explicit CancellationTokenSource(std::shared_ptr<CancellationState> s) : state_(std::move(s)) {}
    CancellationToken Token() const { return CancellationToken(state_); }
    void Cancel() { state_->Cancel(); }
    bool IsCancellationRequested() const { return state_->IsCancelled(); }
    // A source cancelled together with this one, but cancellable on its own.
    CancellationTokenSource CreateLinked() const { return CancellationTokenSource(state_->MakeChild()); }

private:
    std::shared_ptr<CancellationState> state_;
};

// While alive, new tasks started on this thread run under the given token.
class AmbientCancellation {
public:
    explicit AmbientCancellation(std::shared_ptr<CancellationState> token);
    ~AmbientCancellation();
    AmbientCancellation(const AmbientCancellation&) = delete;
    AmbientCancellation& operator=(const AmbientCancellation&) = delete;
    static const std::shared_ptr<CancellationState>& Current();
    // Without a scope: a frame that resumes runs under its own token until the next one resumes.
    static void SetCurrent(std::shared_ptr<CancellationState> token);

private:
    std::shared_ptr<CancellationState> saved_;
};

}  // namespace engine
