#pragma once
#include <functional>
#include <memory>

#include "core/GameEvents/AbstractGameEvent.h"

namespace Share {

// Turns a game event into a plain callback. It leaves its event when it is destroyed.
class GenericGameEventListener : public IGameEventListener {
public:
    GenericGameEventListener() = default;
    GenericGameEventListener(const GenericGameEventListener&) = delete;
    GenericGameEventListener& operator=(const GenericGameEventListener&) = delete;
    ~GenericGameEventListener() override;

    std::shared_ptr<AbstractGameEvent> m_Event;
    std::function<void()> EventHandler;

    void Subscribe();
    void Unsubscribe();
    void OnEventRaised() override;

private:
    // The event joined last, so Unsubscribe leaves it even after m_Event was changed.
    std::weak_ptr<AbstractGameEvent> joined_;
};

}  // namespace Share
