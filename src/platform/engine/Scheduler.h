#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Task.h"

namespace engine {

// Parks suspended routines until their wait ends; driven by the frame loop.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    static Scheduler* Current();

    void Enqueue(WaitAwaiter& w, std::coroutine_handle<> h, PromiseBase& p);
    // Resumes routines whose wait ended (the update phase of the frame).
    void RunRoutines();
    // Resumes routines waiting for the end of this frame.
    void RunEndOfFrame();
    size_t WaitingCount() const { return waiting_.size() + endOfFrame_.size(); }

    // Destroys every suspended frame (engine shutdown).
    static void DestroyAllFrames();
    static size_t LiveFrameCount();

private:
    struct Entry {
        WaitKind kind = WaitKind::NextFrame;
        std::coroutine_handle<> handle;
        std::shared_ptr<bool> alive;
        std::shared_ptr<CancellationState> token;
        double deadline = 0;
        uint64_t queuedFrame = 0;
        std::function<bool()> predicate;
        std::exception_ptr* error = nullptr;
    };
    bool Ready(Entry& e);
    static void Resume(Entry& e);

    std::vector<Entry> waiting_;
    std::vector<Entry> endOfFrame_;
    Scheduler* previous_ = nullptr;
};

}  // namespace engine
