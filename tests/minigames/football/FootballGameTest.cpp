/*
 * Plays the football popup through its controller: presentation, play, goals, the end of the match
 * and a reopening. Goals are reported by calling GoalScored directly, so no ball has to roll, and
 * time passes only when a test runs the engine. A goal counts only while play is on, which is why
 * the tests wait for the presentation to end before the next one. Index 1 is a goal for the
 * player, index 0 one for the computer.
 */
#include "minigames/football/FootballGameController.h"

#include <gtest/gtest.h>

#include "../MiniGameFixture.h"
#include "core/Localize.h"
#include "core/data/HighScoreData.h"
#include "core/data/StaticData.h"
#include "core/localization/Extend.h"
#include "minigames/HeartSystem.h"
#include "minigames/PopupMiniGameReward.h"
#include "minigames/football/Football.h"
#include "minigames/football/FootballAIScript.h"
#include "minigames/football/FootballPlayer.h"
#include "platform/engine/GameObject.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/ui/Text.h"
#include "support/CareValues.h"

using namespace minigames;

namespace {

// The base fixture has to be set up first, since the engine and the popups used here come from it.
// The game pointer is looked up once after opening and belongs to the popup system, not to the
// fixture.
class FootballGameTest : public minigames_test::MiniGameFixture {
public:
    void SetUp() override {
        MiniGameFixture::SetUp();
        testing_support::SetCare(CareType::Sleepy, 100);
        popups->ShowFootballGame();
        game = popups->FindPopup<FootballGameController>();
        ASSERT_NE(game, nullptr);
        // The first opening starts its match in the popup's own start step.
        engine->RunFrames(2);
    }
    // The text's parent is what gets switched on and off, so its flag is read and not the text's
    // own.
    bool RoundShown() const { return game->roundText->GetGameObject()->Parent()->ActiveSelf(); }
    bool ScoreShown() const { return game->scoreBox->ActiveSelf(); }
    // The limit turns a presentation that never ends into a failure instead of an endless run. A
    // fatal assertion in here leaves only this helper, not the calling test.
    void UntilPlay() {
        ASSERT_TRUE(engine->RunUntil([&] { return !game->IsPresenting(); }, 60 * 5));
    }

    FootballGameController* game = nullptr;
};

TEST_F(FootballGameTest, ANewMatchShowsItsRoundThenPlaysAndAGoalShowsTheScoreThenTheNextRound) {
    EXPECT_TRUE(game->IsPresenting());
    EXPECT_TRUE(RoundShown());
    EXPECT_FALSE(game->player->IsMove);
    engine->RunFor(1.4);
    EXPECT_TRUE(game->IsPresenting());
    UntilPlay();
    EXPECT_FALSE(RoundShown());
    EXPECT_TRUE(game->player->IsMove);
    EXPECT_TRUE(game->enemy->IsMove);

    game->GoalScored(1);
    EXPECT_EQ(game->winText->GetText(), Localization::Extend::ToLocalize("football_player_win"));
    // The computer's goals come first and the player's last, so the player's first goal reads 0
    // above 1.
    EXPECT_EQ(game->scoreText->GetText(), "0\n\n\n1");
    EXPECT_EQ(game->Score(), 10);
    EXPECT_TRUE(Played("FootballWin"));
    // The computer gets stronger when the player scores, so the level follows the player's goals.
    EXPECT_EQ(game->enemy->Strength().level, 1);
    engine->RunFor(0.5);
    EXPECT_TRUE(ScoreShown());
    EXPECT_FALSE(RoundShown());
    // This is 1.7 s after the goal: the score box has gone and the next round's presentation has
    // begun, still without play.
    engine->RunFor(1.2);
    EXPECT_FALSE(ScoreShown());
    EXPECT_TRUE(RoundShown());
    EXPECT_NE(game->roundText->GetText().find("2!"), std::string::npos);
    UntilPlay();
}

// Both sides are tried: a counted goal of the player would raise PlayerGoals, and one of the
// computer would also cost a heart.
TEST_F(FootballGameTest, AGoalDuringThePresentationDoesNotCount) {
    ASSERT_TRUE(game->IsPresenting());
    game->GoalScored(1);
    game->GoalScored(0);
    EXPECT_EQ(game->Match().PlayerGoals(), 0);
    EXPECT_EQ(game->Match().ComputerGoals(), 0);
    EXPECT_EQ(game->heartSystem->GetHeartCount(), 3);
}

// Three hearts: the computer's third goal ends the match; no presentation starts, no later goal counts,
// and two seconds on the result shows the score and the coins.
TEST_F(FootballGameTest, TheLastHeartEndsTheMatchAndNothingCountsAfterIt) {
    UntilPlay();
    game->GoalScored(1);
    UntilPlay();
    // Two goals of the computer take the hearts from 3 to 1. Without the wait after each, the next
    // would fall into a presentation and be ignored.
    for (int goal = 0; goal < 2; ++goal) {
        game->GoalScored(0);
        UntilPlay();
    }
    // Read before the last goal, so that the final comparison shows neither that goal nor the one
    // after it paid any coins.
    const int coins = game->Coin();
    game->GoalScored(0);
    EXPECT_TRUE(game->IsGameOver());
    EXPECT_EQ(game->heartSystem->GetHeartCount(), 0);
    EXPECT_FALSE(game->IsPresenting());
    EXPECT_FALSE(game->player->IsMove);
    EXPECT_FALSE(game->enemy->IsMove);
    EXPECT_TRUE(Played("FootballFinish"));
    EXPECT_TRUE(game->gameOverPanel->ActiveSelf());
    game->GoalScored(1);
    EXPECT_EQ(game->Score(), 10);
    // The two waits lie on either side of the two seconds: at 1.9 s there is no result yet, at 2.1
    // s there is.
    engine->RunFor(1.9);
    EXPECT_EQ(popups->FindPopup<PopupMiniGameReward>(), nullptr);
    engine->RunFor(0.2);
    auto* result = popups->FindPopup<PopupMiniGameReward>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(Data::StaticData::HighScore().GetHighScore(FootballGameController::kHighScoreKey), 10);
    EXPECT_EQ(game->Coin(), coins);
}

TEST_F(FootballGameTest, ANewMatchStartsTheComputerAgainAtLevelZero) {
    UntilPlay();
    for (int i = 0; i < 3; ++i) {
        game->GoalScored(1);
        UntilPlay();
    }
    ASSERT_EQ(game->enemy->Strength().level, 3);
    // The same game pointer is used after reopening, so the test relies on the popup being hidden
    // and shown again rather than rebuilt. The values below then have to come from the new match's
    // reset.
    game->ForcedHide();
    engine->RunFrames(1);
    popups->ShowFootballGame();
    engine->RunFrames(2);
    EXPECT_EQ(game->enemy->Strength().level, 0);
    EXPECT_EQ(game->Score(), 0);
    EXPECT_EQ(game->Coin(), 0);
    EXPECT_EQ(game->heartSystem->GetHeartCount(), 3);
}

}  // namespace
