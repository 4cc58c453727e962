#include "platform/engine/Task.h"

#include <algorithm>
#include <unordered_set>

#include "platform/engine/Debug.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Time.h"

namespace engine {

namespace {
std::unordered_set<PromiseBase*>& LiveFrames() {
    static std::unordered_set<PromiseBase*> frames;
    return frames;
}
thread_local Scheduler* t_scheduler = nullptr;
}  // namespace

// ---- frames ----

void TaskStateBase::ReportUnobserved() const {
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        Debug::LogException(e);
    } catch (...) {
        Debug::LogError("A routine ended with an unknown exception");
    }
}

PromiseBase::PromiseBase() : token(AmbientCancellation::Current()) {}

PromiseBase::~PromiseBase() {
    *alive = false;
    LiveFrames().erase(this);
    if (token) token->RemoveFrame(this);
    if (auto a = awaiting.lock()) {
        a->continuation = {};
        a->continuationPromise = nullptr;
    }
    if (stateBase) stateBase->frame = nullptr;
    if (!finished && stateBase) {
        // Destroyed before finishing: the task is cancelled, and so is whoever waits for it.
        stateBase->done = true;
        stateBase->cancelled = true;
        if (auto* parent = stateBase->continuationPromise) {
            stateBase->continuation = {};
            stateBase->continuationPromise = nullptr;
            parent->DestroyFrame();
        }
    }
}

void PromiseBase::DestroyFrame() {
    if (!*alive || finished) return;
    // A frame waiting for a child that is running right now must outlive it: the child may use
    // what this frame owns (a routine's captured lambda, its locals). It goes when the child stops.
    if (suspended) {
        for (auto a = awaiting.lock(); a && a->frame; a = a->frame->awaiting.lock()) {
            if (!a->frame->suspended) {
                cancelRequested = true;
                return;
            }
        }
    }
    if (suspended) {
        handle.destroy();
    } else {
        // Running now (it cancelled itself, or its owner died under it): stop at its next wait.
        cancelRequested = true;
    }
}

std::coroutine_handle<> PromiseBase::Finish(std::coroutine_handle<> self) noexcept {
    finished = true;
    auto state = stateBase;
    state->done = true;
    std::coroutine_handle<> next = state->continuation;
    if (!next && state->exception && state->detached) state->ReportUnobserved();
    if (state->exception && !next && !state->detached) {
        // A live handle may still read it; reported when that handle goes away unobserved.
    }
    self.destroy();
    return next ? next : std::noop_coroutine();
}

namespace detail {
void ResumeInto(PromiseBase& p) {
    AmbientCancellation::SetCurrent(p.token);
    p.suspended = false;
    p.awaiting.reset();
}
void Register(PromiseBase& p) {
    LiveFrames().insert(&p);
    if (p.token) p.token->AddFrame(&p);
}
bool Park(PromiseBase& p) {
    if (p.cancelRequested || (p.token && p.token->IsCancelled())) {
        // Parking for good: the frames waiting for this one go with it (see ~PromiseBase).
        p.suspended = true;
        p.handle.destroy();
        return false;
    }
    p.suspended = true;
    return true;
}
}  // namespace detail

// ---- scheduler ----

void WaitAwaiter::Enqueue(std::coroutine_handle<> h, PromiseBase& p) {
    Scheduler* s = Scheduler::Current();
    if (!s) {
        error = std::make_exception_ptr(std::logic_error("a routine waited with no frame loop running"));
        h.resume();
        return;
    }
    s->Enqueue(*this, h, p);
}

Scheduler::Scheduler() : previous_(t_scheduler) { t_scheduler = this; }
Scheduler::~Scheduler() {
    DestroyAllFrames();
    t_scheduler = previous_;
}
Scheduler* Scheduler::Current() { return t_scheduler; }

void Scheduler::Enqueue(WaitAwaiter& w, std::coroutine_handle<> h, PromiseBase& p) {
    Entry e;
    e.kind = w.kind;
    e.handle = h;
    e.alive = p.alive;
    e.token = p.token;
    e.queuedFrame = Time::frameCount();
    e.error = &w.error;
    switch (w.kind) {
        case WaitKind::GameSeconds: e.deadline = Time::time() + w.seconds; break;
        case WaitKind::RealSeconds: e.deadline = Time::unscaledTime() + w.seconds; break;
        case WaitKind::Until: e.predicate = std::move(w.predicate); break;
        default: break;
    }
    if (w.kind == WaitKind::EndOfFrame)
        endOfFrame_.push_back(std::move(e));
    else
        waiting_.push_back(std::move(e));
}

bool Scheduler::Ready(Entry& e) {
    if (Time::frameCount() <= e.queuedFrame) return false;
    switch (e.kind) {
        case WaitKind::NextFrame: return true;
        case WaitKind::GameSeconds: return Time::time() + 1e-9 >= e.deadline;
        case WaitKind::RealSeconds: return Time::unscaledTime() + 1e-9 >= e.deadline;
        case WaitKind::Until:
            try {
                return e.predicate();
            } catch (...) {
                *e.error = std::current_exception();
                return true;
            }
        default: return true;
    }
}

void Scheduler::Resume(Entry& e) {
    AmbientCancellation scope(e.token);
    e.handle.resume();
}

void Scheduler::RunRoutines() {
    if (waiting_.empty()) return;
    std::vector<Entry> current;
    current.swap(waiting_);
    std::vector<Entry> keep;
    keep.reserve(current.size());
    for (auto& e : current) {
        if (!*e.alive) continue;
        if (e.token && e.token->IsCancelled()) continue;
        if (Ready(e)) {
            if (*e.alive) Resume(e);
        } else {
            keep.push_back(std::move(e));
        }
    }
    // Keep the order: survivors first, then what was parked while resuming.
    for (auto& e : waiting_) keep.push_back(std::move(e));
    waiting_.swap(keep);
}

void Scheduler::RunEndOfFrame() {
    if (endOfFrame_.empty()) return;
    std::vector<Entry> current;
    current.swap(endOfFrame_);
    for (auto& e : current) {
        if (!*e.alive || (e.token && e.token->IsCancelled())) continue;
        Resume(e);
    }
}

void Scheduler::DestroyAllFrames() {
    auto& live = LiveFrames();
    while (!live.empty()) {
        PromiseBase* p = *live.begin();
        if (p->suspended) {
            p->handle.destroy();
        } else {
            // A frame that is not parked cannot be destroyed safely; forget it.
            live.erase(p);
        }
    }
}

size_t Scheduler::LiveFrameCount() { return LiveFrames().size(); }

}  // namespace engine
