#pragma once
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/rx/ReactiveProperty.h"
#include "platform/engine/rx/Subscription.h"

namespace Rooms {

// Lets an object of the home take part in decoration mode: its handler gets true while decoration
// mode is off and false while it is on, at once when the handler is set and at every change. The room
// decorator publishes the mode with SetDecorateMode; until it exists the mode stays off.
class DecoSupport : public engine::Component {
public:
    TIBBELOT_CLONEABLE(DecoSupport)
    DecoSupport() = default;
    DecoSupport(const DecoSupport& other) : Component(other) {}

    void SetHandler(std::function<void(bool isActive)> handler);

    static void SetDecorateMode(bool on) { DecorateMode().SetValue(on); }
    static bool IsDecorateMode() { return DecorateMode().Value(); }
    static engine::rx::ReactiveProperty<bool>& DecorateMode();

    void OnDestroy() override { _subscription.Dispose(); }

private:
    std::function<void(bool)> _handler;
    engine::rx::Subscription _subscription;
};

}  // namespace Rooms
