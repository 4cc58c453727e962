/*
 * Checks the matching board as pure bookkeeping: which pieces lie on it, which pictures form
 * pairs, what a tap means and how many pieces follow a match. The board asks a callback to place
 * each new piece and knows it afterwards by the id the callback returns. The tests supply simple
 * counters or lists as callbacks, so no scene is needed. Dealing and tapping take turns: a match
 * removes two pieces, and the next deal fills up the board.
 */
#include "minigames/matching/MatchingBoard.h"

#include <gtest/gtest.h>

#include "core/RandomUtil.h"

using minigames::MatchingBoard;

namespace {

// The board has 48 pictures, and ids count up from 0 over all deals, so an id is not used twice
// within a test.
class MatchingBoardTest : public ::testing::Test {
protected:
    void SetUp() override { RandomUtil::Seed(11); }
    void Deal(int count, int pairs) {
        board.NextStep(count, pairs, [this](int) { return nextId++; });
    }
    // Matches the first pair and deals what follows it.
    void MatchOnce() {
        // The front piece is as good as its partner here; either one completes the match. The step
        // is raised before the deal is asked for, because the deal after the first match is number
        // 1.
        const auto value = board.FirstPair();
        ASSERT_TRUE(value);
        ASSERT_EQ(board.TapPiece(board.PiecesOf(*value).front()), MatchingBoard::Tap::Match);
        ++step;
        const auto [count, pairs] = board.DealAfterMatch(step);
        Deal(count, pairs);
    }

    MatchingBoard board{48};
    int nextId = 0;
    int step = 0;
};

TEST_F(MatchingBoardTest, PiecesAndPairsPerStep) {
    Deal(MatchingBoard::kFirstDeal, MatchingBoard::kFirstPairs);
    EXPECT_EQ(board.PieceCount(), 10);
    EXPECT_EQ(board.PairCount(), 2);
    struct Case {
        int matches, pieces, pairs;
    };
    // The cases have to stay in rising order, since the board only moves forward through further
    // matches. A match takes two pieces and, at first, four follow: 10 - 2 + 4 = 12. At 48 pieces
    // the number stands still. Odd steps leave one pair and even steps two, so there is something
    // to match at each checked step.
    for (const Case& c : {Case{1, 12, 1}, Case{2, 14, 2}, Case{3, 16, 1}, Case{10, 30, 2}, Case{19, 48, 1},
                          Case{20, 48, 2}, Case{21, 48, 1}, Case{30, 48, 2}}) {
        while (step < c.matches) MatchOnce();
        SCOPED_TRACE(c.matches);
        EXPECT_EQ(board.PieceCount(), c.pieces);
        EXPECT_EQ(board.PairCount(), c.pairs);
    }
}

TEST_F(MatchingBoardTest, ADealWithoutPicturesLeftAddsWhatItCan) {
    MatchingBoard small(8);
    int id = 0;
    // Ten pieces with two pairs are six singles and two pairs, which uses all eight pictures. The
    // second deal asks for four pieces but can only add two partners, giving 12 pieces and 4
    // pairs.
    small.NextStep(10, 2, [&](int) { return id++; });
    EXPECT_EQ(small.PieceCount(), 10);
    EXPECT_EQ(small.PairCount(), 2);
    // All eight pictures are out: no single can be added, only partners.
    small.NextStep(4, 2, [&](int) { return id++; });
    EXPECT_EQ(small.PieceCount(), 12);
    EXPECT_EQ(small.PairCount(), 4);
}

TEST(MatchingZoomTest, TheFieldsScalePerPieceCount) {
    struct Case {
        int pieces;
        float scale;  // 0: unchanged
    };
    // Up to 10 pieces no scale is returned, which leaves the current one in place. From 11 it is
    // 1.8, and it drops by 0.1 at 15 and again at 20. It stops at 1 from 50 pieces on.
    for (const Case& c :
         {Case{8, 0}, Case{10, 0}, Case{11, 1.8f}, Case{14, 1.8f}, Case{15, 1.7f}, Case{19, 1.7f},
          Case{20, 1.6f}, Case{24, 1.6f}, Case{48, 1.1f}, Case{50, 1.f}, Case{80, 1.f}}) {
        SCOPED_TRACE(c.pieces);
        const auto s = MatchingBoard::ZoomFor(c.pieces);
        if (c.scale == 0) {
            EXPECT_FALSE(s);
        } else {
            ASSERT_TRUE(s);
            EXPECT_NEAR(*s, c.scale, 1e-5f);
        }
    }
}

// With eight pictures all eight are on the field after the first deal, so the next single dealt is
// always of the picture just matched: its old pieces, still vanishing, must not count for it.
TEST(MatchingTapTest, TapsAreByPieceSoAVanishingPieceNeverCountsForItsPictureAgain) {
    RandomUtil::Seed(3);
    MatchingBoard board(8);
    std::vector<int> valueOf;
    // The id returned is the index in valueOf, so the list tells the picture of any piece,
    // including pieces already matched.
    auto place = [&](int value) {
        valueOf.push_back(value);
        return static_cast<int>(valueOf.size()) - 1;
    };
    board.NextStep(10, 2, place);
    int single = -1;
    for (int id = 0; id < 10 && single < 0; ++id)
        if (board.PiecesOf(valueOf[static_cast<size_t>(id)]).size() == 1) single = id;
    ASSERT_GE(single, 0);
    EXPECT_EQ(board.TapPiece(single), MatchingBoard::Tap::Miss);
    EXPECT_TRUE(board.Contains(single)) << "a miss takes nothing off the board";

    const int pair = *board.FirstPair();
    const std::vector<int> pieces = board.PiecesOf(pair);
    // The second piece is tapped on purpose: Matched has to hold both pieces whichever of them was
    // touched.
    EXPECT_EQ(board.TapPiece(pieces[1]), MatchingBoard::Tap::Match);
    EXPECT_EQ(board.Matched(), pieces);
    board.NextStep(1, 0, place);
    ASSERT_EQ(valueOf.back(), pair);
    for (int old : pieces) EXPECT_EQ(board.TapPiece(old), MatchingBoard::Tap::Ignored);
    // The new piece is alone with its picture, so tapping it is a miss. It would be a match if the
    // vanishing pieces still counted.
    EXPECT_EQ(board.TapPiece(static_cast<int>(valueOf.size()) - 1), MatchingBoard::Tap::Miss);

    // Blocked at the game over: nothing counts.
    const int other = *board.FirstPair();
    board.SetBlocked(true);
    EXPECT_EQ(board.TapPiece(board.PiecesOf(other).front()), MatchingBoard::Tap::Ignored);
    // Two pairs were dealt and one was matched. The blocked tap has to leave the other on the
    // board.
    EXPECT_EQ(board.PairCount(), 1);
}

}  // namespace
