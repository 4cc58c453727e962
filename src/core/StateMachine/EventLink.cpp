/*
 * Latches a raise of the event, so a machine that polls Validate later still sees it until the
 * next Enable or Disable.
 */
#include "core/StateMachine/EventLink.h"

EventLink::EventLink(std::shared_ptr<AbstractGameEvent> gameEvent, IState* nextState)
    : m_GameEvent(std::move(gameEvent)), m_NextState(nextState) {}

EventLink::~EventLink() {
    if (m_GameEvent) m_GameEvent->RemoveListener(this);
}

std::optional<IState*> EventLink::Validate() {
    if (m_EventRaised) return m_NextState;
    return std::nullopt;
}

void EventLink::Enable() {
    if (m_GameEvent) m_GameEvent->AddListener(this);
    // Cleared after joining, so a raise that arrives during AddListener does not count either.
    m_EventRaised = false;
}

void EventLink::Disable() {
    if (m_GameEvent) m_GameEvent->RemoveListener(this);
    m_EventRaised = false;
}
