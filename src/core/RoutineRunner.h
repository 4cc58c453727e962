#pragma once
#include <utility>

#include "platform/engine/Component.h"
#include "platform/engine/OwnedRoutine.h"
#include "platform/engine/Ref.h"

namespace core {

// Runs routines that belong to no scene: they go on whatever scene is loaded.
class RoutineRunner {
public:
    class RunnerComponent : public engine::Component {};

    static RunnerComponent* Instance();

    // The routine's first step runs inside the call. The handle stops it (dropping the handle too).
    template <class F>
    static engine::OwnedRoutine StartRoutine(F&& routine) {
        auto token = RoutineToken();
        engine::AmbientCancellation scope(token);
        auto task = engine::Spawn(std::forward<F>(routine));
        return engine::OwnedRoutine(std::move(token), task.State());
    }
    // A routine nobody stops: it runs to its end on the runner.
    template <class F>
    static auto Launch(F&& routine) {
        engine::AmbientCancellation scope(RoutineToken());
        return engine::Spawn(std::forward<F>(routine));
    }
    // Stops the routine and clears the caller's handle; an empty handle does nothing.
    static void StopRoutine(engine::OwnedRoutine& handle) { handle.Reset(); }

private:
    static std::shared_ptr<engine::CancellationState> RoutineToken() {
        return Instance()->GetCancellationTokenOnDestroy().State()->MakeChild();
    }
    static inline engine::Ref<RunnerComponent> s_Instance;
};

}  // namespace core

using core::RoutineRunner;
