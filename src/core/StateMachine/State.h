#pragma once
#include <functional>

#include "core/StateMachine/AbstractState.h"

namespace Core::StateMachine {

// Waits one frame, runs its action (when there is one) and ends.
class State : public AbstractState {
public:
    explicit State(std::function<void()> onExecute = {}) : m_OnExecute(std::move(onExecute)) {}
    engine::Task<> Execute() override;

private:
    std::function<void()> m_OnExecute;
};

}  // namespace Core::StateMachine
