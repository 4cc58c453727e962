#pragma once
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace core {

// A handle to one routine: stopping it cancels that routine alone.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(engine::CancellationTokenSource src) : source_(std::move(src)) {}
    void Stop() {
        if (source_) source_->Cancel();
    }
    bool IsStopped() const { return !source_ || source_->IsCancellationRequested(); }
    const std::optional<engine::CancellationTokenSource>& Source() const { return source_; }

private:
    std::optional<engine::CancellationTokenSource> source_;
};

// Runs routines that belong to no scene: they go on whatever scene is loaded.
class RoutineRunner {
public:
    class RunnerComponent : public engine::Component {};

    static RunnerComponent* Instance();

    // The routine's first step runs inside the call.
    template <class F>
    static std::optional<Coroutine> StartRoutine(F&& routine) {
        RunnerComponent* runner = Instance();
        engine::CancellationTokenSource src(runner->GetCancellationTokenOnDestroy().State()->MakeChild());
        {
            engine::AmbientCancellation scope(src.Token().State());
            auto task = engine::Spawn(std::forward<F>(routine));
            (void)task;
        }
        return Coroutine(src);
    }
    // Stops the routine and clears the caller's handle; an empty handle does nothing.
    static void StopRoutine(std::optional<Coroutine>& handle) {
        if (!handle) return;
        handle->Stop();
        handle.reset();
    }

private:
    static inline engine::Ref<RunnerComponent> s_Instance;
};

}  // namespace core

using core::RoutineRunner;
