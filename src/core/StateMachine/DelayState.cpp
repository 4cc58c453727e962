/*
 * Polls the game clock once per frame, so the wait can overrun the delay by part of a frame.
 */
#include "core/StateMachine/DelayState.h"

#include "platform/engine/Time.h"

engine::Task<> DelayState::Execute() {
    const double start = engine::Time::time();
    const double delay = m_DelayInSeconds;
    while (engine::Time::time() - start < delay) co_await engine::NextFrame();
}
