/*
 * Plays the tower, football and matching games far enough to picture their telling moments, with
 * positions, velocities and goals set directly so that the pictures don't hang on timing or luck.
 * Each test opens its game, waits on a condition until the game takes input, and then mixes
 * scripted moves with pictures.
 */
#include <gtest/gtest.h>

#include "HomeFixture.h"
#include "minigames/PopupMiniGameReward.h"
#include "minigames/cookietower/CookieLayer.h"
#include "minigames/cookietower/CookieTowerGameController.h"
#include "minigames/football/Football.h"
#include "minigames/football/FootballGameController.h"
#include "minigames/matching/MatchingGameController.h"
#include "minigames/matching/PairObject.h"
#include "platform/engine/GameObject.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/ui/Button.h"

using namespace minigames;

namespace {

// The three physics games over the home, in English, Japanese and Arabic.
class PhysicsGamesScreenshotTest : public minigames_test::HomeFixture {
protected:
    PhysicsGamesScreenshotTest() : HomeFixture("physicsgames") {}
    void SetUp() override {
        // The care is set after the base set-up and before a game opens, since a sleepy pet gets a
        // refusal instead.
        HomeFixture::SetUp();
        SetCare(CareType::Sleepy, 100);
    }
};

INSTANTIATE_TEST_SUITE_P(Languages, PhysicsGamesScreenshotTest, screenshots::AllLanguages());

TEST_P(PhysicsGamesScreenshotTest, TheTowerWithACutSliceFalling) {
    popups->ShowGame();
    auto* game = popups->FindPopup<CookieTowerGameController>();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(engine->RunUntil([&] { return game->IsMoving(); }, 60 * 4));
    // Offsets small against the 600-wide layer, so the tower stands with slightly uneven edges.
    for (float x : {0.f, 30.f, -20.f, 8.f, 0.f}) {
        game->CurrentLayer()->SetX(x);
        game->Drop();
        engine->RunFor(0.3);
    }
    // 130 off the centre leaves a wide overhang. The picture follows 0.2 seconds later because a
    // slice is switched off within about 0.6 seconds.
    game->CurrentLayer()->SetX(130.f);
    game->Drop();
    Shoot("tower", 0.2);
}

TEST_P(PhysicsGamesScreenshotTest, FootballDuringThePresentationAndInPlay) {
    popups->ShowFootballGame();
    auto* game = popups->FindPopup<FootballGameController>();
    ASSERT_NE(game, nullptr);
    Shoot("football_round", 0.6);
    ASSERT_TRUE(engine->RunUntil([&] { return !game->IsPresenting(); }, 60 * 5));
    game->football->Body()->SetVelocity({500.f, 900.f});
    Shoot("football_play", 0.4);
    game->GoalScored(1);
    Shoot("football_score", 0.5);
    ExpectShown(game->winText.Get());
}

TEST_P(PhysicsGamesScreenshotTest, TheMatchingFieldAtItsFirstStepAndZoomedOutThenTheResult) {
    popups->ShowMatchingGame();
    auto* game = popups->FindPopup<MatchingGameController>();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(engine->RunUntil([&] { return !game->touchBlockObj->ActiveSelf(); }, 60 * 4));
    Shoot("matching_first", 1.0);
    // The assert inside leaves the lambda, not the test: with no pair left, that tap is skipped
    // and the test goes on, marked as failed.
    auto tapPair = [&] {
        const auto pair = game->Board().FirstPair();
        ASSERT_TRUE(pair);
        game->Pool()[static_cast<size_t>(game->Board().PiecesOf(*pair).front())]
            ->GetComponent<engine::Button>()
            ->onClick()
            .Invoke();
        engine->RunFor(0.7);
    };
    for (int i = 0; i < 12; ++i) tapPair();
    Shoot("matching_zoomed", 1.0);
    // Three wrong taps end the game; its result follows.
    for (int i = 0; i < 3; ++i)
        for (const auto& ref : game->Pool())
            if (PairObject* p = ref.Get();
                p && game->Board().Contains(p->pieceId) && game->Board().PiecesOf(p->idx).size() == 1) {
                // The null check comes first because a pool entry can be empty. A piece still on
                // the board whose idx has no second piece is a wrong tap.
                game->OnClickPairObject(*p);
                break;
            }
    ASSERT_TRUE(game->IsGameOver());
    engine->RunFor(2.2);
    ASSERT_NE(popups->FindPopup<PopupMiniGameReward>(), nullptr);
    Shoot("matching_result", 1.2);
}

}  // namespace
