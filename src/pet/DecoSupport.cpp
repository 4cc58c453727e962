#include "pet/DecoSupport.h"

#include "platform/engine/GameObject.h"

namespace Rooms {

void DecoSupport::Awake() {
    if (initializeOnAwake) Initialize();
}

void DecoSupport::Initialize() {
    if (_isInitialized) return;
    _isInitialized = true;
    _subscription =
        DecorateState::SubscribeDecorateMode([this](const DecorateState::SettingPtr& s) { Apply(s); });
}

void DecoSupport::SetOnDecorateModeChanged(std::function<void(bool)> action) {
    onDecorateModeChanged = std::move(action);
    // A handler set on an object that has not woken yet (a pooled effect) follows the mode from now on.
    if (!_isInitialized)
        Initialize();
    else
        Apply(DecorateState::DecorateMode().Value());
}

void DecoSupport::Apply(const DecorateState::SettingPtr& setting) {
    if (!setting || !deActiveOnDecorateMode) return;
    const bool show = !setting->IsDecorateMode;
    if (onDecorateModeChanged)
        onDecorateModeChanged(show);
    else
        GetGameObject()->SetActive(show);
}

}  // namespace Rooms
