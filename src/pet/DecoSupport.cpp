#include "pet/DecoSupport.h"

namespace Rooms {

engine::rx::ReactiveProperty<bool>& DecoSupport::DecorateMode() {
    static engine::rx::ReactiveProperty<bool> mode{false};
    return mode;
}

void DecoSupport::SetHandler(std::function<void(bool isActive)> handler) {
    _handler = std::move(handler);
    _subscription = DecorateMode().Subscribe([this](const bool& on) {
        if (_handler) _handler(!on);
    });
}

}  // namespace Rooms
