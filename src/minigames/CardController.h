#pragma once
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/rx/Subscription.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
}  // namespace engine
class CardGameController;

// One card of the card pairs board: a button with its face ("CardFace") and its back ("CardBack").
// Its button takes taps exactly while the game lets cards be turned.
class CardController : public engine::Component {
public:
    int cardValue = 0;
    std::shared_ptr<engine::Sprite> cardSprite;

    // The card object under parent: its button, face and back, face down, following game's taps.
    static CardController* Make(engine::GameObject* parent, CardGameController* game, int value,
                                std::shared_ptr<engine::Sprite> face);

    void OnClick();
    // Face up or face down, whatever it showed before.
    void SetFaceUp(bool faceUp);
    bool IsFlipped() const { return isFlipped; }
    // Stays face up and takes no more taps (a found pair).
    void DisableCard();
    bool IsDisabled() const { return _disabled; }
    // The face image set, face down.
    void UpdateCardAppearance();
    engine::Button* GetButton() const { return _button.Get(); }

private:
    void FollowCanFlip();

    engine::Ref<engine::Button> _button;
    engine::Ref<engine::GameObject> _face, _back;
    engine::Ref<CardGameController> _game;
    engine::rx::Subscription _canFlip;
    bool isFlipped = false;
    bool _disabled = false;
};
