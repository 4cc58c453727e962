#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Cancellation.h"

namespace engine {

class Object;
struct PromiseBase;

// Result slot shared between a task's frame and every handle to it.
struct TaskStateBase {
    bool done = false;
    bool cancelled = false;
    bool detached = false;  // no handle left: nobody can observe the result
    bool observed = false;  // someone awaited or read the result
    std::exception_ptr exception;
    std::coroutine_handle<> continuation;
    PromiseBase* continuationPromise = nullptr;
    PromiseBase* frame = nullptr;  // the running coroutine that will complete this, if any

    void ReportUnobserved() const;
};

template <class T>
struct TaskState : TaskStateBase {
    std::optional<T> value;
};
template <>
struct TaskState<void> : TaskStateBase {};

struct PromiseBase {
    PromiseBase();
    ~PromiseBase();
    PromiseBase(const PromiseBase&) = delete;
    PromiseBase& operator=(const PromiseBase&) = delete;

    std::coroutine_handle<> handle;
    std::shared_ptr<CancellationState> token;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    std::shared_ptr<TaskStateBase> stateBase;
    std::weak_ptr<TaskStateBase> awaiting;  // the task this frame waits for, if any
    bool finished = false;
    bool suspended = false;
    bool cancelRequested = false;

    std::suspend_never initial_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { stateBase->exception = std::current_exception(); }

    // Destroys this frame if it is still suspended (cancellation).
    void DestroyFrame();
    // Runs when the body has finished: publish the result, wake the awaiter, free the frame.
    std::coroutine_handle<> Finish(std::coroutine_handle<> self) noexcept;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            return h.promise().Finish(h);
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
};

namespace detail {
// Sets the ambient token of the frame that resumes after an await.
void ResumeInto(PromiseBase& p);
void Register(PromiseBase& p);
// Called by every awaiter before it parks a frame. False when the frame was cancelled meanwhile
// and has just been destroyed: the awaiter must then touch nothing of it.
bool Park(PromiseBase& p);
}  // namespace detail

template <class T = void>
class Task;

template <class T>
struct TaskPromise : PromiseBase {
    TaskPromise() {
        stateBase = std::make_shared<TaskState<T>>();
        stateBase->frame = this;
        handle = std::coroutine_handle<TaskPromise>::from_promise(*this);
        detail::Register(*this);
    }
    TaskState<T>& Typed() { return static_cast<TaskState<T>&>(*stateBase); }
    Task<T> get_return_object();
    template <class U>
    void return_value(U&& v) {
        Typed().value.emplace(std::forward<U>(v));
    }
};

template <>
struct TaskPromise<void> : PromiseBase {
    TaskPromise() {
        stateBase = std::make_shared<TaskState<void>>();
        stateBase->frame = this;
        handle = std::coroutine_handle<TaskPromise>::from_promise(*this);
        detail::Register(*this);
    }
    Task<void> get_return_object();
    void return_void() {}
};

// An eager coroutine: its first step runs inside the call. Dropping the handle does not stop it.
template <class T>
class Task {
public:
    using promise_type = TaskPromise<T>;

    Task() = default;
    explicit Task(std::shared_ptr<TaskState<T>> s) : state_(std::move(s)) {}
    Task(Task&&) noexcept = default;
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            Release();
            state_ = std::move(o.state_);
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Release(); }

    bool Valid() const { return static_cast<bool>(state_); }
    bool IsDone() const { return state_ && state_->done; }
    bool IsCancelled() const { return state_ && state_->cancelled; }
    bool IsFaulted() const { return state_ && state_->done && state_->exception; }

    // The result of a finished task; rethrows its exception.
    decltype(auto) Result() {
        if (!state_ || !state_->done) throw std::logic_error("Task has not finished");
        state_->observed = true;
        if (state_->exception) std::rethrow_exception(state_->exception);
        if constexpr (!std::is_void_v<T>) return (*state_->value);
    }

    struct Awaiter {
        std::shared_ptr<TaskState<T>> state;
        PromiseBase* waiter = nullptr;
        bool await_ready() const noexcept { return !state || state->done; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) {
            PromiseBase& p = h.promise();
            if (!detail::Park(p)) return;
            waiter = &p;
            p.awaiting = state;
            state->continuation = h;
            state->continuationPromise = waiter;
        }
        T await_resume() {
            if (waiter) detail::ResumeInto(*waiter);
            if (!state) {
                if constexpr (std::is_void_v<T>) return;
                else throw std::logic_error("awaited an empty Task");
            }
            state->observed = true;
            state->continuation = {};
            state->continuationPromise = nullptr;
            if (state->exception) std::rethrow_exception(state->exception);
            if constexpr (!std::is_void_v<T>) return std::move(*state->value);
        }
    };
    Awaiter operator co_await() && { return Awaiter{state_}; }
    Awaiter operator co_await() & { return Awaiter{state_}; }

    const std::shared_ptr<TaskState<T>>& State() const { return state_; }

private:
    void Release() {
        if (!state_) return;
        if (state_->done) {
            if (state_->exception && !state_->observed && !state_->continuation) state_->ReportUnobserved();
        } else {
            state_->detached = true;
        }
        state_.reset();
    }
    std::shared_ptr<TaskState<T>> state_;
};

template <class T>
Task<T> TaskPromise<T>::get_return_object() {
    return Task<T>(std::static_pointer_cast<TaskState<T>>(stateBase));
}
inline Task<void> TaskPromise<void>::get_return_object() {
    return Task<void>(std::static_pointer_cast<TaskState<void>>(stateBase));
}

// A task completed by hand. Awaiting frames resume inside SetResult.
template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : state_(std::make_shared<TaskState<T>>()) {}
    Task<T> GetTask() const { return Task<T>(state_); }
    bool IsDone() const { return state_->done; }

    template <class U = T>
    bool TrySetResult(U&& v) requires(!std::is_void_v<T>) {
        if (state_->done) return false;
        state_->value.emplace(std::forward<U>(v));
        Complete();
        return true;
    }
    bool TrySetResult() requires(std::is_void_v<T>) {
        if (state_->done) return false;
        Complete();
        return true;
    }
    bool TrySetException(std::exception_ptr e) {
        if (state_->done) return false;
        state_->exception = std::move(e);
        Complete();
        return true;
    }
    // Cancels the awaiting frame chain: it never resumes.
    bool TrySetCanceled();

private:
    void Complete() {
        state_->done = true;
        if (auto c = state_->continuation) {
            state_->continuation = {};
            AmbientCancellation keep(AmbientCancellation::Current());
            c.resume();
        }
    }
    std::shared_ptr<TaskState<T>> state_;
};

template <class T>
bool TaskCompletionSource<T>::TrySetCanceled() {
    if (state_->done) return false;
    state_->done = true;
    state_->cancelled = true;
    if (auto* p = state_->continuationPromise) {
        state_->continuation = {};
        state_->continuationPromise = nullptr;
        p->DestroyFrame();
    }
    return true;
}

template <class T>
struct TaskTraits;
template <class T>
struct TaskTraits<Task<T>> {
    using Value = T;
};

namespace detail {
template <class F>
auto HoldAndRun(F f) -> std::invoke_result_t<F&> {
    using V = typename TaskTraits<std::invoke_result_t<F&>>::Value;
    if constexpr (std::is_void_v<V>)
        co_await f();
    else
        co_return co_await f();
}
}  // namespace detail

// Runs a callable that returns a Task, keeping the callable (and a lambda's captures) alive for as
// long as the task runs. A lambda coroutine called directly would lose its captures when the
// lambda object dies at the end of the statement.
template <class F>
auto Spawn(F&& routine) {
    return detail::HoldAndRun(std::decay_t<F>(std::forward<F>(routine)));
}

// ---- Awaitables driven by the frame loop ----

class Scheduler;

enum class WaitKind { NextFrame, EndOfFrame, GameSeconds, RealSeconds, Until };

struct WaitAwaiter {
    WaitKind kind = WaitKind::NextFrame;
    double seconds = 0;
    std::function<bool()> predicate;
    PromiseBase* waiter = nullptr;
    std::exception_ptr error;  // a predicate that threw ends the waiting routine with that error

    // Until tests its condition at once, so a condition that already holds costs no frame.
    bool await_ready() const { return kind == WaitKind::Until && predicate && predicate(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        PromiseBase& p = h.promise();
        if (!detail::Park(p)) return;
        waiter = &p;
        Enqueue(h, p);
    }
    void await_resume() {
        if (waiter) detail::ResumeInto(*waiter);
        if (error) std::rethrow_exception(error);
    }

private:
    void Enqueue(std::coroutine_handle<> h, PromiseBase& p);
};

inline WaitAwaiter MakeWait(WaitKind kind, double seconds = 0, std::function<bool()> pred = {}) {
    WaitAwaiter w;
    w.kind = kind;
    w.seconds = seconds;
    w.predicate = std::move(pred);
    return w;
}
inline WaitAwaiter NextFrame() { return MakeWait(WaitKind::NextFrame); }
inline WaitAwaiter EndOfFrame() { return MakeWait(WaitKind::EndOfFrame); }
// Game time: paused while the time scale is 0.
inline WaitAwaiter Seconds(double s) { return MakeWait(WaitKind::GameSeconds, s); }
inline WaitAwaiter RealSeconds(double s) { return MakeWait(WaitKind::RealSeconds, s); }
inline WaitAwaiter Until(std::function<bool()> pred) { return MakeWait(WaitKind::Until, 0, std::move(pred)); }
inline WaitAwaiter While(std::function<bool()> pred) {
    return MakeWait(WaitKind::Until, 0, [p = std::move(pred)] { return !p(); });
}

// Base of objects a routine can wait on by polling (the engine's custom yield instruction).
class YieldInstruction {
public:
    virtual ~YieldInstruction() = default;
    virtual bool KeepWaiting() const = 0;
};
inline WaitAwaiter Wait(std::shared_ptr<YieldInstruction> y) {
    return Until([y = std::move(y)] { return !y->KeepWaiting(); });
}

}  // namespace engine
