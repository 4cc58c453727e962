#pragma once
#include "platform/engine/Ref.h"
#include "ui/UIPopup.h"

namespace engine {
class GameObject;
}
class UIItem;

// The list of the mini games: the four popup games behind the sleepiness gate, hide-and-seek and avoid
// the poops behind their play intervals (each button counts its rest down), and the store page of the
// maker's other game.
class PopupMiniGames : public UIPopup {
public:
    engine::Ref<UIItem> matchingGameButton, cuttingCakeButton, pairingCardGameButton, footballGameButton,
        hideNSeekButton, avoidPoopsButton, gotoVexhollowButton;

    static UIPopup* Build(engine::GameObject* parent);

    // Static, so that the bubble over the pet opens them without a list.
    static void OnClickMatchingGame();
    static void OnClickPairingCardGame();
    static void OnClickCuttingCake();
    static void OnClickFootballGame();
    void OnClickHideNSeek();
    void OnClickAvoidPoops();
    void OnClickGoToVexhollow();
    void SetHideNSeekButtonTimer();
    void SetAvoidPoopsButtonTimer();

    // The seconds until hide-and-seek may be played again (0 or less once it may).
    static double HideNSeekCooldownSeconds();
    // The store address of the maker's other game.
    static std::string VexhollowUrl();

    void OnEnable() override;

private:
    void Wire();
};
