/*
 * Opens each popup along the same path: the caller's slot supplies it, with the class's Build as
 * the recipe for a new one, and a null from the slot means nothing opens. What differs is the
 * set-up step, which some popups need before Show, some after it and some not at all.
 */
#include "minigames/MiniGamePopupService.h"

#include "minigames/AvoidPoopsGameController.h"
#include "minigames/CardGameController.h"
#include "minigames/PopupMiniGameReward.h"
#include "minigames/PopupMiniGames.h"
#include "minigames/PopupUnablePlay.h"
#include "minigames/cookietower/CookieTowerGameController.h"
#include "minigames/football/FootballGameController.h"
#include "minigames/matching/MatchingGameController.h"
#include "ui/PopupManager.h"
#include "ui/PopupSlot.h"

namespace minigames {

void MiniGamePopupService::ShowMiniGames(PopupSlot& slot) {
    if (UIPopup* popup = slot.GetOrCreate(&PopupMiniGames::Build)) popup->Show();
}
void MiniGamePopupService::ShowGame(PopupSlot& slot) {
    // The cookie tower starts itself when it shows.
    if (UIPopup* popup = slot.GetOrCreate(&CookieTowerGameController::Build)) popup->Show();
}
void MiniGamePopupService::ShowMatchingGame(PopupSlot& slot) {
    if (auto* game = slot.GetOrCreate<MatchingGameController>(&MatchingGameController::Build)) {
        // Init comes before Show here, while the football and card games take it after Show.
        game->Init();
        game->Show();
    }
}
void MiniGamePopupService::ShowFootballGame(PopupSlot& slot) {
    if (auto* game = slot.GetOrCreate<FootballGameController>(&FootballGameController::Build)) {
        game->Show();
        game->Init();
    }
}
void MiniGamePopupService::ShowPairingCards(PopupSlot& slot) {
    if (auto* game = slot.GetOrCreate<CardGameController>(&CardGameController::Build)) {
        game->Show();
        game->Init(false);
    }
}
void MiniGamePopupService::ShowAvoidPoops(PopupSlot& slot) {
    if (UIPopup* popup = slot.GetOrCreate(&AvoidPoops::AvoidPoopsGameController::Build)) popup->Show();
}
UIPopup* MiniGamePopupService::ShowUnablePlay(PopupSlot& slot, const Setting& setting) {
    auto* popup = slot.GetOrCreate<PopupUnablePlay>(&PopupUnablePlay::Build);
    if (!popup) return nullptr;
    // The text and values are in place before the popup appears; a null return above tells the
    // caller that none opened.
    popup->Setup(setting);
    popup->Show();
    return popup;
}
UIPopup* MiniGamePopupService::ShowMiniGameReward(PopupSlot& slot, const Setting& setting) {
    auto* popup = slot.GetOrCreate<PopupMiniGameReward>(&PopupMiniGameReward::Build);
    if (!popup) return nullptr;
    // Setup leaves the rows' entrance pending and OnShow starts it, so Show has to follow. A
    // setting of another kind throws here, and Show is then not reached.
    popup->Setup(setting);
    popup->Show();
    return popup;
}

}  // namespace minigames
