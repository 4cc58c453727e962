/*
 * Forwards a raised event to EventHandler when one is set. Unsubscribe leaves both the remembered
 * event, while it still exists, and the current m_Event, and the destructor relies on it.
 */
#include "core/GameEvents/GenericGameEventListener.h"

namespace Share {

GenericGameEventListener::~GenericGameEventListener() {
    Unsubscribe();
}

void GenericGameEventListener::Subscribe() {
    if (!m_Event) return;
    m_Event->AddListener(this);
    joined_ = m_Event;
}

void GenericGameEventListener::Unsubscribe() {
    if (auto joined = joined_.lock()) joined->RemoveListener(this);
    if (m_Event) m_Event->RemoveListener(this);
    joined_.reset();
}

void GenericGameEventListener::OnEventRaised() {
    if (EventHandler) EventHandler();
}

}  // namespace Share
