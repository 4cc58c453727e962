/*
 * Plays the matching popup as a whole: dealing, scoring, clock, hearts, hints, the bonus coin and
 * the end of the game. The tests look up suitable pieces on the controller's board and press their
 * buttons directly, then let the engine run so that animations and timers catch up. A match pays,
 * deals more pieces and starts the clock; a wrong tap or an expired clock costs a heart and leads
 * to a hint. After the last heart only the result is still to come.
 */
#include "minigames/matching/MatchingGameController.h"

#include <gtest/gtest.h>

#include "../MiniGameFixture.h"
#include "core/data/HighScoreData.h"
#include "core/data/StaticData.h"
#include "minigames/HeartSystem.h"
#include "minigames/PopupMiniGameReward.h"
#include "minigames/ReadyGoSystem.h"
#include "minigames/TimerSystem.h"
#include "minigames/matching/CoinObject.h"
#include "minigames/matching/PairObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "support/CareValues.h"

using namespace minigames;

namespace {

class MatchingGameTest : public minigames_test::MiniGameFixture {
public:
    void SetUp() override {
        MiniGameFixture::SetUp();
        testing_support::SetCare(CareType::Sleepy, 100);
        popups->ShowMatchingGame();
        game = popups->FindPopup<MatchingGameController>();
        ASSERT_NE(game, nullptr);
        // Touches are blocked while the game gets ready. Waiting here lets each test begin with a
        // playable board, and the limit turns a block that stays on into a failure.
        ASSERT_TRUE(engine->RunUntil([&] { return !game->touchBlockObj->ActiveSelf(); }, 60 * 4));
    }
    // The pool is indexed by piece id, so an id from the board leads straight to its object. The
    // reference can be empty, which is why callers check the pointer.
    PairObject* PieceOf(int id) { return game->Pool()[static_cast<size_t>(id)].Get(); }
    // The click is invoked on the button itself and passes by the input system, so the helper
    // first checks that the button could really have been pressed.
    void Tap(int id) {
        PairObject* p = PieceOf(id);
        ASSERT_TRUE(p && p->IsButtonActive());
        p->GetComponent<engine::Button>()->onClick().Invoke();
    }
    std::vector<int> APair() { return game->Board().PiecesOf(*game->Board().FirstPair()); }
    // The pool may also hold pieces that have left the board, so a piece has to be on the board
    // and the only one there with its picture. The result is -1 if there is none.
    int ASingle() {
        for (const auto& ref : game->Pool())
            if (PairObject* p = ref.Get();
                p && game->Board().Contains(p->pieceId) && game->Board().PiecesOf(p->idx).size() == 1)
                return p->pieceId;
        return -1;
    }
    // A match, its spin and the pieces' vanishing.
    void Match() {
        Tap(APair().front());
        engine->RunFor(0.7);
    }
    float Zoom() const { return game->playScreenTransform->GetTransform()->LocalScale().x; }

    MatchingGameController* game = nullptr;
};

TEST_F(MatchingGameTest, ANewGameDealsTenPiecesWithTwoPairsAndNoTimeLimit) {
    EXPECT_EQ(game->Board().PieceCount(), 10);
    EXPECT_EQ(game->Board().PairCount(), 2);
    // Ten pieces are too few for the board to ask for a scale, so 1.8 is the scale a new game
    // starts with.
    EXPECT_FLOAT_EQ(Zoom(), 1.8f);
    EXPECT_FALSE(game->timerSystem->IsRunning());
    // A clock that was running unseen would have had 12 s to cost a heart.
    engine->RunFor(12.0);
    EXPECT_EQ(game->heartSystem->GetHeartCount(), 3);
}

TEST_F(MatchingGameTest, EachMatchPaysDealsMoreAndStartsTheClock) {
    Match();
    EXPECT_EQ(game->Score(), 10);
    EXPECT_EQ(game->Board().PieceCount(), 12);
    EXPECT_EQ(game->Board().PairCount(), 1);
    EXPECT_TRUE(game->timerSystem->IsRunning());
    EXPECT_GE(game->Coin(), 1);
    Match();
    EXPECT_EQ(game->Board().PieceCount(), 14);
    EXPECT_EQ(game->Board().PairCount(), 2);
    // The countdown's end costs a heart like a wrong tap, and hints a pair.
    engine->RunFor(game->timerSystem->GetMaxTime() + 0.7);
    EXPECT_EQ(game->heartSystem->GetHeartCount(), 2);
    // More pieces zoom the field out: 20 pieces after five matches.
    for (int i = 0; i < 3; ++i) Match();
    ASSERT_EQ(game->Board().PieceCount(), 20);
    engine->RunFor(0.3);  // the zoom's own 0.3 s
    EXPECT_NEAR(Zoom(), 1.6f, 1e-3f);
}

TEST_F(MatchingGameTest, AWrongTapGreysEveryPieceAndThenHintsOnePair) {
    Tap(ASingle());
    EXPECT_EQ(game->heartSystem->GetHeartCount(), 2);
    EXPECT_TRUE(game->IsPlayingHintAction().Value());
    for (const auto& ref : game->Pool())
        if (PairObject* p = ref.Get(); p && p->GetGameObject()->ActiveSelf()) {
            EXPECT_FALSE(p->IsButtonActive());
        }
    engine->RunFor(0.6);
    EXPECT_TRUE(Played("MatingHint"));
    // Exactly two buttons may be on: a higher number would mean that pieces outside the pair were
    // released as well.
    int hinted = 0;
    for (const auto& ref : game->Pool())
        if (PairObject* p = ref.Get(); p && p->GetGameObject()->ActiveSelf() && p->IsButtonActive()) {
            ++hinted;
            EXPECT_FLOAT_EQ(p->GetTransform()->LocalScale().x, PairObject::kHintScale);
        }
    EXPECT_EQ(hinted, 2);
    // Match taps the first pair and requires an active button, so it also shows that the hinted
    // pair is the board's first one. Taking that pair ends the hint.
    Match();
    EXPECT_FALSE(game->IsPlayingHintAction().Value());
}

// From the last heart until the result, the pieces take no tap, the clock stands and the bonus coin is
// gone: nothing more is scored or paid.
TEST_F(MatchingGameTest, AfterTheLastHeartNothingIsScoredOrPaid) {
    Match();
    game->coinObject->Show({0.f, 0.f});
    for (int i = 0; i < 3; ++i) {
        const int single = ASingle();
        // The first wrong tap turns all buttons off and no time passes for the hint, so the next
        // single has to be switched on by hand before Tap accepts it.
        PieceOf(single)->SetActiveButton(true);
        Tap(single);
    }
    ASSERT_TRUE(game->IsGameOver());
    EXPECT_FALSE(game->timerSystem->IsRunning());
    EXPECT_FALSE(game->coinObject->IsShown());
    const int score = game->Score();
    const int coins = game->Coin();
    const std::vector<int> pair = APair();
    // Invoked without Tap, whose check would refuse a button that is off. This way the click
    // reaches the game, which itself has to ignore it.
    PieceOf(pair.front())->GetComponent<engine::Button>()->onClick().Invoke();
    engine->RunFor(1.0);
    EXPECT_EQ(game->Score(), score);
    EXPECT_EQ(game->Coin(), coins);
    EXPECT_EQ(popups->FindPopup<PopupMiniGameReward>(), nullptr);
    // The result is absent 1 s after the last heart and present after 2.1 s.
    engine->RunFor(1.1);
    ASSERT_NE(popups->FindPopup<PopupMiniGameReward>(), nullptr);
    EXPECT_EQ(Data::StaticData::HighScore().GetHighScore(MatchingGameController::kHighScoreKey), score);
}

TEST_F(MatchingGameTest, TheExitQuestionStopsTheClockAndNoResumesItWithTheTimeLeft) {
    Match();
    engine->RunFor(3.0);
    const float left = game->timerSystem->GetTime();
    // Hide does not close the running game but asks first, and the back key answers no.
    game->Hide();
    EXPECT_FALSE(game->timerSystem->IsRunning());
    engine->RunFor(2.0);
    BackKey();
    EXPECT_TRUE(game->timerSystem->IsRunning());
    // Two seconds passed during the question. A clock that kept running would be far outside the
    // tolerance of 0.05 s, and so would one that started afresh.
    EXPECT_NEAR(game->timerSystem->GetTime(), left, 0.05f);
}

}  // namespace
