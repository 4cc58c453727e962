/*
 * Builds one card as a transparent tap area with a face and a back picture, and keeps those two in
 * step with the flipped state. The game's CanFlip decides when the button reacts; a tap turns the
 * card up here first and then hands it to the game, which later turns it back or disables it.
 */
#include "minigames/CardController.h"

#include "minigames/CardGameController.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/PopupLook.h"

using namespace engine;
using namespace PopupLook;

CardController* CardController::Make(GameObject* parent, CardGameController* game, int value,
                                     std::shared_ptr<Sprite> face) {
    auto* go = Node("Card", parent);
    auto* hit = go->AddComponent<Image>();
    hit->SetColor(Color{1, 1, 1, 0});
    auto* button = go->AddComponent<Button>();
    Image* faceImage = Picture(go, "CardFace", std::shared_ptr<Sprite>(), {0, 0}, {200, 260});
    Picture(go, "CardBack", "card_back", {0, 0}, {200, 260});
    auto* card = go->AddComponent<CardController>();
    card->_button.Reset(button);
    card->_face.Reset(faceImage->GetGameObject());
    card->_back.Reset(go->Find("CardBack"));
    card->_game.Reset(game);
    card->cardValue = value;
    card->cardSprite = std::move(face);
    Ref<CardController> self(card);
    button->onClick().AddListener([self] {
        if (self) self->OnClick();
    });
    // Both calls come after the fields are set: without _game the subscription would be skipped,
    // and without _face no sprite would be assigned.
    card->FollowCanFlip();
    card->UpdateCardAppearance();
    return card;
}

void CardController::FollowCanFlip() {
    CardGameController* game = _game.Get();
    if (!game) return;
    Ref<CardController> self(this);
    _canFlip = game->CanFlip.Subscribe([self](const bool& canFlip) {
        // A disabled card ignores CanFlip, so a found pair stays untappable when the game opens
        // taps again after its check.
        if (!self || !self->_button || self->_disabled) return;
        self->_button->SetInteractable(canFlip);
    });
}

void CardController::OnClick() {
    // A face-up card is ignored, so tapping the first card twice reports it once.
    if (isFlipped || _disabled) return;
    SetFaceUp(true);
    if (CardGameController* game = _game.Get()) game->CardClicked(this);
}

void CardController::SetFaceUp(bool faceUp) {
    isFlipped = faceUp;
    if (auto* face = _face.Get()) face->SetActive(faceUp);
    if (auto* back = _back.Get()) back->SetActive(!faceUp);
}

void CardController::UpdateCardAppearance() {
    if (auto* face = _face.Get())
        if (auto* image = face->GetComponent<Image>()) image->SetSprite(cardSprite);
    SetFaceUp(false);
}

void CardController::DisableCard() {
    _disabled = true;
    if (auto* button = _button.Get()) button->SetInteractable(false);
}
