/*
 * Records a finished play's score and hands its figures to the result popup, whose hide action
 * then closes the game.
 */
#include "minigames/MiniGameResultFlow.h"

#include "core/data/HighScoreData.h"
#include "core/data/StaticData.h"
#include "minigames/MiniGamePopup.h"
#include "minigames/MiniGameRewardSetting.h"
#include "platform/engine/Ref.h"
#include "ui/PopupManager.h"

namespace MiniGameResultFlow {

void ShowResult(MiniGamePopup& game, const std::string& highScoreKey, int score) {
    auto& scores = Data::StaticData::HighScore();
    scores.UpdateHighScore(highScoreKey, score);
    const int best = scores.GetHighScore(highScoreKey);
    // The action runs after this function has returned, so it holds a Ref and tests it instead of
    // relying on the reference.
    engine::Ref<MiniGamePopup> self(&game);
    PopupManager* popups = PopupManager::Instance();
    if (!popups) return;
    popups->ShowMiniGameReward(MiniGameRewardSetting(game.Coin(), best, score, [self] {
        if (self) self->ForcedHide();
    }));
}

}  // namespace MiniGameResultFlow
