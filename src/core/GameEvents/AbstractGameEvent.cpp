#include "core/GameEvents/AbstractGameEvent.h"

#include <algorithm>

void AbstractGameEvent::Raise() {
    const size_t n = m_EventListeners.size();
    for (size_t i = n; i-- > 0;) {
        // A listener may have removed others as well as itself: never read past the end.
        if (i < m_EventListeners.size()) m_EventListeners[i]->OnEventRaised();
    }
    Reset();
}

void AbstractGameEvent::AddListener(IGameEventListener* listener) {
    if (!listener) return;
    if (std::find(m_EventListeners.begin(), m_EventListeners.end(), listener) == m_EventListeners.end())
        m_EventListeners.push_back(listener);
}

void AbstractGameEvent::RemoveListener(IGameEventListener* listener) {
    auto it = std::find(m_EventListeners.begin(), m_EventListeners.end(), listener);
    if (it != m_EventListeners.end()) m_EventListeners.erase(it);
}
