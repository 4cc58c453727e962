#pragma once
#include <functional>
#include <memory>

#include "platform/engine/rx/ReactiveProperty.h"
#include "platform/engine/rx/Subscription.h"

// The main UI's evolution view as the world follows it: open or closed, and on closing whether the
// camera should go back to the room it left. The main UI publishes it; empty until first published.
struct EvolutionViewState {
    bool IsOpened = false;
    bool IsRequireMoveToOriginalRoom = false;
};

class EvolutionViewStatus {
public:
    using StatePtr = std::shared_ptr<const EvolutionViewState>;
    static engine::rx::ReactiveProperty<StatePtr>& Current();
    static void Publish(EvolutionViewState state) {
        Current().SetValue(std::make_shared<const EvolutionViewState>(state));
    }
    static engine::rx::Subscription Subscribe(std::function<void(const StatePtr&)> action) {
        return Current().Subscribe(std::move(action));
    }
    static void ResetForTests();
};
