#pragma once
#include <vector>

#include "core/GameEvents/IGameEventListener.h"

// A game event shared by every object that refers to it. The listener registered last hears it first.
class AbstractGameEvent {
public:
    virtual ~AbstractGameEvent() = default;

    // Notifies the listeners, last registered first, then calls Reset. A listener may remove itself
    // while it is being notified.
    void Raise();
    // Appends the listener unless it is already registered.
    void AddListener(IGameEventListener* listener);
    void RemoveListener(IGameEventListener* listener);

    const std::vector<IGameEventListener*>& Listeners() const { return m_EventListeners; }

protected:
    virtual void Reset() = 0;

private:
    std::vector<IGameEventListener*> m_EventListeners;
};
