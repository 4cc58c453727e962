#pragma once
#include "core/GameEvents/AbstractGameEvent.h"

// Raised by the island's mini-game button of the top bar; the island turns its camera to the pet.
class ClickMiniGameUIEvent : public AbstractGameEvent {
protected:
    void Reset() override {}
};
