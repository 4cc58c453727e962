#pragma once
#include "core/GameEvents/AbstractGameEvent.h"

namespace Share {

// Raised when a scripted sequence completes; carries no state.
class CompletedEvent : public AbstractGameEvent {
protected:
    void Reset() override {}
};

}  // namespace Share
