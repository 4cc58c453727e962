/*
 * Gives each opening request its own method on a slot the caller passes in; the two that take a
 * Setting also return the popup, or null when the slot yields none.
 */
#pragma once
#include "ui/IMiniGamePopups.h"

namespace minigames {

// The mini games' popups as the popup service opens them.
class MiniGamePopupService : public ui::IMiniGamePopups {
public:
    void ShowMiniGames(PopupSlot& slot) override;
    void ShowGame(PopupSlot& slot) override;
    void ShowMatchingGame(PopupSlot& slot) override;
    void ShowPairingCards(PopupSlot& slot) override;
    void ShowFootballGame(PopupSlot& slot) override;
    void ShowAvoidPoops(PopupSlot& slot) override;
    UIPopup* ShowUnablePlay(PopupSlot& slot, const Setting& setting) override;
    UIPopup* ShowMiniGameReward(PopupSlot& slot, const Setting& setting) override;
};

}  // namespace minigames
