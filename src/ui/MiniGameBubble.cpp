/*
 * Listens to the shared object-touch event while the bubble is enabled and turns a touch on its
 * own object into a randomly picked popup game. The _subscribed flag keeps the handler registered
 * at most once, whichever of disable and destroy comes first.
 */
#include "ui/MiniGameBubble.h"

#include "core/RandomUtil.h"
#include "core/audio/PlayUISound.h"
#include "core/input/ObjectTouchHandler.h"
#include "platform/engine/GameObject.h"
#include "ui/PopupManager.h"

void MiniGameBubble::OnEnable() {
    FloatingUIItem::OnEnable();
    if (_subscribed) return;
    _subscribed = true;
    ObjectTouchHandler::OnObjectTouched += {this, &MiniGameBubble::OnObjectTouched};
}

void MiniGameBubble::OnDisable() {
    if (_subscribed) ObjectTouchHandler::OnObjectTouched -= {this, &MiniGameBubble::OnObjectTouched};
    _subscribed = false;
    FloatingUIItem::OnDisable();
}

void MiniGameBubble::OnDestroy() {
    // Does nothing after OnDisable, which has already cleared the flag.
    if (_subscribed) ObjectTouchHandler::OnObjectTouched -= {this, &MiniGameBubble::OnObjectTouched};
    _subscribed = false;
}

void MiniGameBubble::OnObjectTouched(engine::GameObject* touched) {
    // The event reports touches on other objects too, so the bubble compares the object first.
    if (touched == GetGameObject()) OnClick();
}

void MiniGameBubble::OnClick() {
    core::PlayUISound(UIAudioType::ButtonClick);
    OpenMiniGame(RandomUtil::Range(0, kOpenerCount));
}

void MiniGameBubble::OpenMiniGame(int index) {
    PopupManager* popups = PopupManager::Instance();
    if (!popups) return;
    switch (index) {
        case 0:
            popups->ShowFootballGame();
            return;
        case 1:
            popups->ShowGame();
            return;
        case 2:
            popups->ShowMatchingGame();
            return;
        // Index 3 lands here, as does any index outside 0 to 2.
        default:
            popups->ShowPairingCards();
            return;
    }
}
