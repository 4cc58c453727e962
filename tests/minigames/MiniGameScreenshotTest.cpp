/*
 * Brings each mini game screen into a chosen state, checks that the parts worth seeing are shown
 * and takes a named picture. What decides which popup opens, such as the Sleepy care or the last
 * play times, is set before the popup service is called. The popup is then found by its type, and
 * the engine runs to the wanted moment, by time or by a condition.
 */
#include <gtest/gtest.h>

#include "HomeFixture.h"
#include "core/data/CareType.h"
#include "core/data/CollectiblesLandSaveData.h"
#include "minigames/AvoidPoopsGameController.h"
#include "minigames/CardController.h"
#include "minigames/CardGameController.h"
#include "minigames/FallingObject.h"
#include "minigames/HeartSystem.h"
#include "minigames/MiniGameRewardSetting.h"
#include "minigames/PopupMiniGameReward.h"
#include "minigames/PopupMiniGames.h"
#include "minigames/PopupUnablePlay.h"
#include "minigames/TimerSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/UIItem.h"

using namespace engine;

namespace {

// The mini games' screens as the player sees them, written to screenshots/ in each language.
class MiniGameScreenshotTest : public minigames_test::HomeFixture {
protected:
    MiniGameScreenshotTest() : HomeFixture("minigames") {}
};

INSTANTIATE_TEST_SUITE_P(Languages, MiniGameScreenshotTest, screenshots::AllLanguages());

TEST_P(MiniGameScreenshotTest, TheGamesListWithBothCountdowns) {
    // Both last plays lie less than a minute back on the fixture's clock, and are stored before
    // the list opens so that it finds both games still counting down.
    AvoidPoops::AvoidPoopsGameController::SetLastPlayTime(clock->UtcNow().Add(TimeSpan::FromSeconds(-40)));
    Data::StaticData::CollectiblesLandSaveData()._lastMiniGamePlayTime.SetValue(
        clock->UtcNow().Add(TimeSpan::FromSeconds(-30)));
    popups->ShowMiniGames();
    auto* list = popups->FindPopup<PopupMiniGames>();
    ASSERT_NE(list, nullptr);
    engine->RunFor(0.6);
    for (UIItem* button : {list->avoidPoopsButton.Get(), list->hideNSeekButton.Get()}) {
        ExpectShown(button->comps["timer"]->GetComponent<Text>());
        ExpectShown(button->GetText("text"));
    }
    ExpectShown(list->pairingCardGameButton->GetText("text"));
    ExpectShown(list->gotoVexhollowButton->GetText("text"));
    Shoot("list");
}

TEST_P(MiniGameScreenshotTest, TheUnablePlayPopup) {
    // Sleepy at 20 makes the call below open the refusal in place of the game; at 100, as in the
    // next test, the same call opens the cards.
    SetCare(CareType::Sleepy, 20);
    popups->ShowPairingCards();
    auto* unable = popups->FindPopup<PopupUnablePlay>();
    ASSERT_NE(unable, nullptr);
    engine->RunFor(0.6);
    ExpectShown(unable->thumnailImage->GetGameObject());
    ExpectShown(unable->GetGameObject()->Find("Panel/Desc/Text")->GetComponent<Text>());
    ExpectShown(unable->GetGameObject()->Find("Panel/Title/Text")->GetComponent<Text>());
    Shoot("unable_play");
}

TEST_P(MiniGameScreenshotTest, CardPairsDuringTheRevealAndMidRound) {
    SetCare(CareType::Sleepy, 100);
    popups->ShowPairingCards();
    auto* game = popups->FindPopup<CardGameController>();
    ASSERT_NE(game, nullptr);
    // 2.3 seconds falls inside the reveal, while the first card lies face up; the assert ends the
    // test if the timing has moved.
    engine->RunFor(2.3);
    ASSERT_TRUE(game->cardControllers[0]->IsFlipped());
    ExpectShown(game->cardControllers[0]->GetGameObject());
    Shoot("cards_reveal", 0.0);
    ASSERT_TRUE(engine->RunUntil([&] { return game->CanFlip.Value(); }, 600));
    // One pair found and one card turned.
    CardController* first = game->cardControllers[0].Get();
    // A partner has the same cardValue; the first card is skipped because it would match itself.
    for (auto& card : game->cardControllers)
        if (card.Get() != first && card->cardValue == first->cardValue) {
            first->GetButton()->onClick().Invoke();
            card->GetButton()->onClick().Invoke();
            break;
        }
    // Gives the pair time to settle, so that the next loop can pass over disabled cards and turn
    // one still in play.
    engine->RunFor(0.4);
    for (auto& card : game->cardControllers)
        if (!card->IsDisabled()) {
            card->GetButton()->onClick().Invoke();
            break;
        }
    engine->RunFor(0.6);
    ExpectShown(game->scoreValueText.Get());
    ExpectShown(game->coinValueText.Get());
    ExpectShown(game->heartSystem->GetGameObject());
    Shoot("cards_round", 0.0);
}

TEST_P(MiniGameScreenshotTest, TheResultWithARewardAndItsMultiplier) {
    // 12 coins, a best of 340 and a score of 120. The coins must be above 0, or the reward row and
    // the multiplier stay hidden.
    auto* popup = dynamic_cast<PopupMiniGameReward*>(
        popups->ShowMiniGameReward(MiniGameRewardSetting(12, 340, 120, [] {})));
    ASSERT_NE(popup, nullptr);
    engine->RunFor(1.2);
    ExpectShown(popup->rewardValueText.Get());
    ExpectShown(popup->highScoreText.Get());
    ExpectShown(popup->totalScoreText.Get());
    ExpectShown(popup->multiplierValueText.Get());
    ExpectShown(popup->confirmText.Get());
    Shoot("result", 0.0);
}

TEST_P(MiniGameScreenshotTest, AvoidPoopsMidGameWithHeartsAndTimer) {
    SetCare(CareType::Sleepy, 100);
    popups->ShowAvoidPoops();
    auto* game = popups->FindPopup<AvoidPoops::AvoidPoopsGameController>();
    ASSERT_NE(game, nullptr);
    // Replaces the spawn draw with a constant before the timer runs, so that it gives the same
    // answer in each run.
    game->spawnDraw = [] { return -1; };
    ASSERT_TRUE(engine->RunUntil([&] { return game->timerSystem->IsRunning(); }, 600));
    game->heartSystem->DecreaseHeart();
    for (int i = 0; i < 3; ++i) game->SpawnPoop();
    game->SpawnCoin();
    engine->RunFor(1.0);
    ExpectShown(game->PlayModel());
    ExpectShown(game->heartSystem->GetGameObject());
    ExpectShown(game->timerSystem->GetGameObject());
    Shoot("avoid_poops", 0.0);
}

}  // namespace
