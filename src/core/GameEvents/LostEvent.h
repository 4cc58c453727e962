#pragma once
#include "core/GameEvents/AbstractGameEvent.h"

namespace Share {

// Raised when a scripted sequence is lost; carries no state.
class LostEvent : public AbstractGameEvent {
protected:
    void Reset() override {}
};

}  // namespace Share
