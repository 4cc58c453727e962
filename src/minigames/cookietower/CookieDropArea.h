#pragma once
#include <functional>

#include "platform/engine/Component.h"
#include "platform/ui/EventHandlers.h"

namespace minigames {

// The cookie tower's play area: a press anywhere on it drops the sliding layer.
class CookieDropArea : public engine::Component, public engine::IPointerDownHandler {
public:
    TIBBELOT_CLONEABLE(CookieDropArea)
    engine::Fresh<std::function<void()>> onPointerDown;
    void OnPointerDown(engine::PointerEventData&) override {
        const std::function<void()>& action = onPointerDown;
        if (action) action();
    }
};

}  // namespace minigames
