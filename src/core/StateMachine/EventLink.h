#pragma once
#include <memory>

#include "core/GameEvents/AbstractGameEvent.h"
#include "core/StateMachine/ILink.h"

// Taken once its event has been raised while the link was enabled. It leaves the event when destroyed.
class EventLink : public ILink, public IGameEventListener {
public:
    EventLink(std::shared_ptr<AbstractGameEvent> gameEvent, IState* nextState);
    EventLink(const EventLink&) = delete;
    EventLink& operator=(const EventLink&) = delete;
    ~EventLink() override;

    std::optional<IState*> Validate() override;
    // Joins the event's listeners and forgets any earlier raise.
    void Enable() override;
    void Disable() override;
    void OnEventRaised() override { m_EventRaised = true; }

private:
    bool m_EventRaised = false;
    std::shared_ptr<AbstractGameEvent> m_GameEvent;
    IState* m_NextState;
};
