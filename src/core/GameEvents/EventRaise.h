#pragma once
#include <memory>

#include "core/GameEvents/AbstractGameEvent.h"
#include "platform/engine/Component.h"

namespace Share {

// Raises its event on request (a button's press, a scripted step).
class EventRaise : public engine::Component {
public:
    TIBBELOT_CLONEABLE(EventRaise)
    EventRaise() = default;

    std::shared_ptr<AbstractGameEvent> raiseEvent;

    // Does nothing without an event.
    void Raise();
};

}  // namespace Share
