#pragma once
#include <optional>
#include <utility>

#include "core/RoutineRunner.h"
#include "platform/engine/Component.h"

namespace pet {

// Starts a routine on a component and returns a handle that stops that routine alone; the routine
// also stops with the component. The first step runs inside the call. Empty when the routine ended
// inside the call.
template <class F>
std::optional<core::Coroutine> StartOwnedRoutine(engine::Component* component, F&& routine) {
    if (!component) return std::nullopt;
    auto token = std::make_shared<std::shared_ptr<engine::CancellationState>>();
    component->StartRoutine([token, routine = std::forward<F>(routine)]() mutable {
        *token = engine::AmbientCancellation::Current();
        return routine();
    });
    if (!*token) return std::nullopt;
    return core::Coroutine(engine::CancellationTokenSource(*token));
}

inline void StopOwnedRoutine(std::optional<core::Coroutine>& handle) {
    if (handle) handle->Stop();
    handle.reset();
}

}  // namespace pet
