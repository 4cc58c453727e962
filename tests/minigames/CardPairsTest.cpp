/*
 * Plays the card-matching minigame by invoking the cards' own buttons and checks dealing, reveal
 * timing, scoring, misses and leaving. SetUp opens the popup, UntilOpen waits for taps to be
 * accepted, and Turn and ClearBoard play misses or whole rounds from pairs that Pair finds. The
 * tests look at the board just before and just after an expected moment, so their run times add up
 * along a test and cannot be changed one by one. The board sizes and reveal times come from static
 * rules that are also tested alone.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <vector>

#include "MiniGameFixture.h"
#include "core/data/HighScoreData.h"
#include "core/data/PlayerData.h"
#include "minigames/CardController.h"
#include "minigames/CardGameController.h"
#include "minigames/HeartSystem.h"
#include "minigames/PopupMiniGameReward.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/CareValues.h"
#include "ui/PopupYesNo.h"

using namespace engine;

namespace {

class CardPairsTest : public minigames_test::MiniGameFixture {
public:
    void SetUp() override {
        MiniGameFixture::SetUp();
        testing_support::SetCare(CareType::Sleepy, 100);
        popups->ShowPairingCards();
        game = popups->FindPopup<CardGameController>();
        ASSERT_NE(game, nullptr);
    }
    // Waits through the round label and the reveal until the board takes taps.
    void UntilOpen() {
        // Taps before this point do not count as play, so tests wait here after opening the game
        // and again after each new round.
        ASSERT_TRUE(engine->RunUntil([&] { return game->CanFlip.Value(); }, 60 * 10));
    }
    // Read anew on each call, since a new round deals other cards and an older list would be out
    // of date.
    std::vector<CardController*> Cards() {
        std::vector<CardController*> cards;
        for (auto& c : game->cardControllers) cards.push_back(c.Get());
        return cards;
    }
    // Two cards of the board with the same value, or with different values.
    std::pair<CardController*, CardController*> Pair(bool same) {
        // Takes the first fitting pair in board order and skips disabled cards, which are those
        // already matched. Missed cards stay enabled, so asking for a mismatch twice may give the
        // same two cards. Two nulls mean that no such pair is left.
        auto cards = Cards();
        for (size_t i = 0; i < cards.size(); ++i)
            for (size_t j = i + 1; j < cards.size(); ++j)
                if (!cards[i]->IsDisabled() && !cards[j]->IsDisabled() &&
                    (cards[i]->cardValue == cards[j]->cardValue) == same)
                    return {cards[i], cards[j]};
        return {nullptr, nullptr};
    }
    // Taps both cards as the player does and lets the check run.
    void Turn(std::pair<CardController*, CardController*> cards) {
        cards.first->GetButton()->onClick().Invoke();
        cards.second->GetButton()->onClick().Invoke();
        // Lasts longer than the check of a pair, so the board is settled on return. Tests that
        // time what follows have to add this 0.3 s.
        engine->RunFor(0.3);
    }
    void ClearBoard() {
        // Ends because a matched pair is disabled and Pair then passes over it. A 3 by 2 board
        // takes three turns.
        for (auto p = Pair(true); p.first; p = Pair(true)) Turn(p);
    }

    CardGameController* game = nullptr;
};

TEST(CardPairsRules, BoardsGrowToFourByFourAndTheRevealShortensAfterTheFourthRound) {
    struct Case {
        int round, columns, rows;
        float reveal;
    };
    // Up to round 4 the reveal grows to 4 s, then each round takes off half a second, down to 1 s.
    // Round 6 gives 4 - 2 x 0.5 = 3. Round 12 would come to 0 and is held at 1.
    const Case cases[] = {
        {0, 3, 2, 1.f},  {1, 3, 2, 1.f}, {2, 4, 2, 2.f},  {3, 3, 4, 3.f},  {4, 4, 4, 4.f},
        {5, 4, 4, 3.5f}, {6, 4, 4, 3.f}, {9, 4, 4, 1.5f}, {10, 4, 4, 1.f}, {12, 4, 4, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.round);
        const auto board = CardGameController::BoardOfRound(c.round);
        EXPECT_EQ(board.columns, c.columns);
        EXPECT_EQ(board.rows, c.rows);
        EXPECT_FLOAT_EQ(CardGameController::RevealSeconds(c.round, 4), c.reveal);
    }
}

TEST_F(CardPairsTest, EachRoundDealsItsBoardOfPairsAndShowsItsFacesForItsRevealTime) {
    for (int round = 1; round <= 4; ++round) {
        SCOPED_TRACE(round);
        const auto board = CardGameController::BoardOfRound(round);
        ASSERT_EQ(game->currentRound, round);
        auto cards = Cards();
        ASSERT_EQ(static_cast<int>(cards.size()), board.columns * board.rows);
        EXPECT_EQ(game->gridSizeX, board.columns);
        // As many values as pairs, and two cards of each value, together rule out a board that
        // cannot be cleared.
        std::map<int, int> counts;
        for (CardController* c : cards) ++counts[c->cardValue];
        EXPECT_EQ(static_cast<int>(counts.size()), board.Pairs());
        for (auto [value, n] : counts) EXPECT_EQ(n, 2) << value;
        // Face down until the label has gone, face up for the round's time, then down and open.
        engine->RunFor(1.9);
        EXPECT_FALSE(cards[0]->IsFlipped());
        engine->RunFor(0.2);
        EXPECT_TRUE(cards[0]->IsFlipped());
        EXPECT_FALSE(game->CanFlip.Value());
        // Brings the time since the deal to 1.9 s plus the reveal, just before the faces turn
        // down; the next 0.3 s crosses that moment. In round 1 the looks fall at 2.9 s and 3.2 s
        // around a turn at 3 s.
        engine->RunFor(CardGameController::RevealSeconds(round, 4) - 0.2);
        EXPECT_TRUE(cards[0]->IsFlipped());
        engine->RunFor(0.3);
        EXPECT_FALSE(cards[0]->IsFlipped());
        EXPECT_TRUE(game->CanFlip.Value());
        ClearBoard();
        EXPECT_EQ(game->matchedPairs, board.Pairs());
        // The next board comes 1.25 s after the last pair.
        engine->RunFor(1.1);
        EXPECT_EQ(game->currentRound, round);
        // Stops on the frame the new round appears, so the 1.9 s of the next pass is counted from
        // its start. A fixed wait here would let the error grow from round to round.
        ASSERT_TRUE(engine->RunUntil([&] { return game->currentRound == round + 1; }, 20));
    }
}

TEST_F(CardPairsTest, ACardTappedTwiceIsOnePickAndAPairStaysUpAndPays) {
    UntilOpen();
    auto [a, b] = Pair(true);
    a->GetButton()->onClick().Invoke();
    a->GetButton()->onClick().Invoke();
    EXPECT_EQ(game->FirstCard(), a);
    EXPECT_EQ(game->SecondCard(), nullptr);
    b->GetButton()->onClick().Invoke();
    // Checked before another frame runs: the second tap itself has to lock the board, or a quick
    // third tap could slip in.
    EXPECT_FALSE(game->CanFlip.Value()) << "the board locks while the pair is checked";
    engine->RunFor(0.3);
    EXPECT_TRUE(a->IsFlipped() && b->IsFlipped());
    EXPECT_TRUE(a->IsDisabled() && b->IsDisabled());
    EXPECT_EQ(game->Score(), 10);
    // A pair may pay either amount, so both are accepted.
    EXPECT_TRUE(game->Coin() == 1 || game->Coin() == 10) << game->Coin();
    EXPECT_TRUE(game->CanFlip.Value());
}

TEST_F(CardPairsTest, TheMissThatTakesTheLastHeartEndsInTheResult) {
    // Hearts 5, three misses a round: two in round 1, then three more in round 2.
    UntilOpen();
    Turn(Pair(false));
    Turn(Pair(false));
    EXPECT_EQ(game->heartSystem->GetHeartCount(), 3);
    // Clearing the board starts a new round and with it a new count of misses. Without this the
    // third miss would end the game with two hearts left.
    ClearBoard();
    engine->RunFor(1.3);
    UntilOpen();
    Turn(Pair(false));
    Turn(Pair(false));
    // Kept in a variable because the two cards are looked at again after the miss.
    auto miss = Pair(false);
    Turn(miss);
    EXPECT_EQ(game->heartSystem->GetHeartCount(), 0);
    EXPECT_FALSE(miss.first->IsFlipped());
    EXPECT_FALSE(miss.second->IsFlipped());
    EXPECT_TRUE(game->IsGameOver());
    EXPECT_TRUE(game->gameOverPanel->ActiveSelf());
    EXPECT_TRUE(Played("MiniGameFailure"));
    // With the 0.3 s inside Turn this is 1.6 s after the miss, still too early for the result; the
    // next 0.3 s reaches it at 1.9 s.
    engine->RunFor(1.3);
    EXPECT_EQ(popups->FindPopup<PopupMiniGameReward>(), nullptr);
    engine->RunFor(0.3);
    auto* result = popups->FindPopup<PopupMiniGameReward>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->totalScoreText->GetText(), std::to_string(game->Score()));
    EXPECT_EQ(result->RewardAmount(), game->Coin());
    EXPECT_EQ(Data::StaticData::HighScore().GetHighScore("pairing_cards_game"), game->Score());
}

TEST_F(CardPairsTest, ARoundThatUsesUpItsMissesWithHeartsLeftEndsTheGame) {
    UntilOpen();
    // Five hearts less three misses leave two, so the end can come only from the limit of the
    // round.
    for (int i = 0; i < 3; ++i) Turn(Pair(false));
    EXPECT_EQ(game->heartSystem->GetHeartCount(), 2);
    EXPECT_TRUE(game->IsGameOver()) << "the third miss of a round ends the game, hearts or not";
    engine->RunFor(1.6);
    EXPECT_NE(popups->FindPopup<PopupMiniGameReward>(), nullptr) << "and the result follows";
}

TEST_F(CardPairsTest, ANewRoundStopsTheRevealOfTheOldOne) {
    engine->RunFor(2.1);  // round 1's faces are up
    // The old reveal would have turned its cards down about 0.9 s from here. The new board is face
    // up from about 2 s to 3 s after this call, and the looks at 1.0, 2.1 and 2.9 s would catch a
    // leftover timer acting on it.
    game->Init(false);    // a new game deals a new board
    engine->RunFor(1.0);
    auto cards = Cards();
    EXPECT_FALSE(cards[0]->IsFlipped()) << "the old reveal must not turn the new board up early";
    engine->RunFor(1.1);
    EXPECT_TRUE(cards[0]->IsFlipped());
    engine->RunFor(0.8);
    EXPECT_TRUE(cards[0]->IsFlipped()) << "nor turn it down early";
    EXPECT_FALSE(game->CanFlip.Value());
}

TEST_F(CardPairsTest, ANewGameStartsAtRoundOneWithFullHeartsNoScoreAndNoCoins) {
    UntilOpen();
    // Moves round, score, coins and hearts away from their starting values, so that the checks
    // after reopening prove a reset.
    ClearBoard();
    engine->RunFor(1.3);
    UntilOpen();
    Turn(Pair(false));
    game->ForcedHide();
    popups->ShowPairingCards();
    EXPECT_EQ(game->currentRound, 1);
    EXPECT_EQ(game->heartSystem->GetHeartCount(), CardGameController::kHearts);
    EXPECT_EQ(game->Score(), 0);
    EXPECT_EQ(game->Coin(), 0);
    EXPECT_EQ(Cards().size(), 6u);
}

TEST_F(CardPairsTest, LeavingThroughTheQuestionEndsThePlayWithNoResultScoreOrCoins) {
    // Coins won are held by the game until the result is taken, so the purse has to be compared
    // with its amount before play.
    const int purse = Data::StaticData::Player().GetCoin();
    UntilOpen();
    Turn(Pair(true));
    ASSERT_GT(game->Coin(), 0);
    BackKey();
    PopupYesNo* question = popups->YesNoInstance();
    ASSERT_TRUE(question && question->IsShown());
    // The question freezes game time, and answering no must set it going again, or the play would
    // stay stuck.
    EXPECT_EQ(Time::timeScale(), 0.f);
    question->OnClickNo();
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_EQ(game->Score(), 10) << "no keeps the play";
    BackKey();
    popups->YesNoInstance()->OnClickYes();
    // Longer than the delay before a normal result, so one that was still scheduled would have
    // appeared by now.
    engine->RunFor(3.0);
    EXPECT_FALSE(game->IsShown());
    EXPECT_EQ(popups->FindPopup<PopupMiniGameReward>(), nullptr) << "no result";
    EXPECT_EQ(Data::StaticData::HighScore().GetHighScore("pairing_cards_game"), 0) << "no best score";
    EXPECT_EQ(Data::StaticData::Player().GetCoin(), purse) << "no coins";
}

TEST_F(CardPairsTest, TheGameRefusesFewerFacesThanItsLargestBoardNeeds) {
    std::vector<std::shared_ptr<Sprite>> faces;
    // The largest board is 4 by 4, 16 cards or 8 pairs, so seven faces are one too few. Adding a
    // null makes the count right but must still be refused, as must any list with a gap.
    for (int i = 1; i <= 7; ++i) faces.push_back(SpriteRegistry::Get("card_face_" + std::to_string(i)));
    EXPECT_THROW(game->SetCardSprites(faces), std::invalid_argument);
    faces.push_back(nullptr);
    EXPECT_THROW(game->SetCardSprites(faces), std::invalid_argument);
    faces.back() = SpriteRegistry::Get("card_face_8");
    EXPECT_NO_THROW(game->SetCardSprites(faces));
}

}  // namespace
