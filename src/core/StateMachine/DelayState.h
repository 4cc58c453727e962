#pragma once
#include "core/StateMachine/AbstractState.h"

// Ends once its delay of game time has passed (at once for 0 or less); paused with the time scale.
class DelayState : public Core::StateMachine::AbstractState {
public:
    explicit DelayState(float delayInSeconds) : m_DelayInSeconds(delayInSeconds) {}
    engine::Task<> Execute() override;

private:
    float m_DelayInSeconds;
};
