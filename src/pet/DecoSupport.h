#pragma once
#include <functional>

#include "core/rooms/DecorateState.h"
#include "platform/engine/Component.h"
#include "platform/engine/rx/Subscription.h"

namespace Rooms {

// Follows decoration mode: hides its object while decorating, or hands "should show" to its handler.
class DecoSupport : public engine::Component {
public:
    TIBBELOT_CLONEABLE(DecoSupport)
    bool initializeOnAwake = true;
    bool deActiveOnDecorateMode = true;
    std::function<void(bool)> onDecorateModeChanged;

    DecoSupport() = default;
    void Awake() override;
    void OnDestroy() override { _subscription.Dispose(); }

    void Initialize();
    // Replaces the handler and hands it the present mode at once, so a handler set after creation
    // (the pet's) is never left with a state it missed.
    void SetOnDecorateModeChanged(std::function<void(bool)> action);

private:
    void Apply(const DecorateState::SettingPtr& setting);

    engine::Fresh<engine::rx::Subscription> _subscription;
    engine::Fresh<bool> _isInitialized = false;
};

}  // namespace Rooms
