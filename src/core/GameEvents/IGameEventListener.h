#pragma once

// Hears a game event. A listener removes itself from the events it joined before it goes away.
class IGameEventListener {
public:
    virtual ~IGameEventListener() = default;
    virtual void OnEventRaised() = 0;
};
