#pragma once
#include "platform/engine/Ref.h"
#include "ui/UIPopup.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine
class AnimatedValueTextController;
class UIItem;

// The base of the popup mini games: a close button that asks before leaving (the game stands still at
// time scale 0 while it asks), the count of the coins won in this play, and the show and hide every
// game shares. Hiding the popup, whichever way, ends its play: the game's routines stop with it, so no
// end of an old play reaches a later one.
class MiniGamePopup : public UIPopup {
public:
    engine::Ref<UIItem> closeButton;
    engine::Ref<engine::Text> scoreValueText;
    engine::Ref<engine::Text> coinValueText;
    engine::Ref<engine::Transform> toCoinTransfrom;
    engine::Ref<AnimatedValueTextController> coinValueTextController;
    engine::Ref<AnimatedValueTextController> scoreValueTextController;

    int Coin() const { return coin; }
    // Above 0 the coin text counts to it; 0 or less shows it at once and counts on from there.
    void SetCoin(int value);
    // More than one coin flies to the game's coin icon with the coin sound.
    void AddCoins(int value);

    // Asks first, unless the player has agreed to leave.
    void Hide() override;
    // Leaves without asking (the result popup's closing action).
    void ForcedHide();
    void ShowExitPopup();
    void OnClickClose();
    bool IsExitQuestionOpen() const { return _isExitQuestionOpen; }

    // The creation step: the close button asks before leaving. Builders that set the button after the
    // component was added call WireCloseButton again.
    void Awake() override;
    void WireCloseButton();

protected:
    void OnShow() override;
    void OnHide() override;
    virtual void OnShowExitPopup() {}
    virtual void OnHideExitPopup() {}
    // Ends the play of this showing; the base stops the popup's own routines. A game that keeps
    // routines or timers elsewhere stops them too, after calling the base.
    virtual void StopPlay();
    // The counters of a game's first set-up: coins over 0.5 s and, with a score, the score over 0.25 s.
    void CreateCounters(bool withScore);
    // The score property of a game; the same counting as Coin.
    void ShowScore(int value);

private:
    void OnExitQuestionHidden();

    bool _isAgreeEndGame = false;
    bool _isExitQuestionOpen = false;
    int coin = 0;
};
