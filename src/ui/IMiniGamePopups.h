#pragma once

class PopupSlot;
class Setting;
class UIPopup;

namespace ui {

// The popups the mini-games layer owns, as PopupManager opens them once its sleepiness gate let them
// through. Each opener makes its popup once in the slot it is given (the slot knows the layer) and
// shows it.
class IMiniGamePopups {
public:
    virtual ~IMiniGamePopups() = default;
    // The list of mini games.
    virtual void ShowMiniGames(PopupSlot& slot) = 0;
    // The cookie tower.
    virtual void ShowGame(PopupSlot& slot) = 0;
    // Init() before it is shown.
    virtual void ShowMatchingGame(PopupSlot& slot) = 0;
    // Shown first, then Init(false): a new game, not a restart.
    virtual void ShowPairingCards(PopupSlot& slot) = 0;
    // Shown first, then Init().
    virtual void ShowFootballGame(PopupSlot& slot) = 0;
    virtual void ShowAvoidPoops(PopupSlot& slot) = 0;
    // The too-sleepy-to-play popup with an UnablePlaySetting: Setup(setting), then shown.
    virtual UIPopup* ShowUnablePlay(PopupSlot& slot, const Setting& setting) = 0;
    // The result of a game: Setup(setting), which refuses another class with an argument error, then shown.
    virtual UIPopup* ShowMiniGameReward(PopupSlot& slot, const Setting& setting) = 0;

    // Until the layer registers: nothing opens and the player sees the coming-soon toast.
    static IMiniGamePopups& Null();
};

class NullMiniGamePopups : public IMiniGamePopups {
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

}  // namespace ui
