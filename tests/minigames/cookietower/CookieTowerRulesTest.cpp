/*
 * Checks the rules of the cookie tower without any scene: the outcome of a drop, the width and
 * height of the next layer, the score, the coin, the sweep, the choice of looks and the lowering
 * of the canvas. One CookieTowerRules object carries the tower's state from drop to drop, so an
 * expected value depends on the drops before it. Cases that must not influence one another
 * therefore build a fresh object inside their loop. The picker and the canvas lowering have state
 * of their own and are tested apart from the tower.
 */
#include "minigames/cookietower/CookieTowerRules.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "core/RandomUtil.h"

using minigames::CanvasLowering;
using minigames::CookieLookPicker;
using minigames::CookieTowerRules;

namespace {

TEST(CookieTowerRulesTest, OverhangsAroundTheCutThreshold) {
    struct Case {
        float x;
        bool cut;
        bool left;
        float nextWidth;
    };
    // An offset of exactly 10 still glides and 10.5 is cut, so the threshold itself belongs to the
    // glide. The next layer narrows by the offset either way: 600 - 10 = 590 without a cut, 600 -
    // 120 = 480 with one. The side is reported for a glide too, as -10 shows.
    for (const Case& c :
         {Case{0.f, false, false, 600.f}, Case{10.f, false, false, 590.f}, Case{-10.f, false, true, 590.f},
          Case{10.5f, true, false, 589.5f}, Case{-120.f, true, true, 480.f}}) {
        SCOPED_TRACE(c.x);
        CookieTowerRules rules(600.f);
        const auto drop = rules.DropAt(c.x);
        EXPECT_FALSE(drop.gameOver);
        EXPECT_EQ(drop.cut, c.cut);
        EXPECT_EQ(drop.overhangOnLeft, c.left);
        EXPECT_FLOAT_EQ(drop.offset, std::abs(c.x));
        // A glide ends on the centre of the layer below, which is 0 for the first drop.
        if (!c.cut) {
            EXPECT_FLOAT_EQ(drop.glideToX, 0.f);
        }
        EXPECT_FLOAT_EQ(rules.NextLayerWidth(), c.nextWidth);
        EXPECT_EQ(rules.Score(), 1);
        EXPECT_EQ(rules.ShownScore(), 5);
        EXPECT_FLOAT_EQ(rules.NextLayerHeight(), 256.f);
    }
}

TEST(CookieTowerRulesTest, TheWidthThatEndsTheGame) {
    struct Case {
        float overhang;
        bool over;
    };
    // What counts is the width that would remain of 300: 289 leaves 11 and play goes on, 290
    // leaves 10 and ends it. 310 misses the layer altogether, and -290 shows that the side makes
    // no difference.
    for (const Case& c : {Case{280.f, false}, Case{289.f, false}, Case{290.f, true}, Case{300.f, true},
                          Case{310.f, true}, Case{-290.f, true}}) {
        SCOPED_TRACE(c.overhang);
        CookieTowerRules rules(300.f);
        const auto drop = rules.DropAt(c.overhang);
        EXPECT_EQ(drop.gameOver, c.over);
        EXPECT_EQ(rules.Score(), c.over ? 0 : 1);
        // After the end nothing more is dropped.
        if (c.over) {
            // Even a perfectly centred drop reports the end again, because the finished state
            // stays in the rules object.
            EXPECT_TRUE(rules.DropAt(0.f).gameOver);
        }
    }
}

// Each drop is measured from the visible centre of the layer below: after a cut the part that
// stayed, after a glide the place the layer glided to.
TEST(CookieTowerRulesTest, EachDropMeasuresFromTheVisibleCentreBelow) {
    CookieTowerRules rules(600.f);
    auto glide = rules.DropAt(8.f);
    ASSERT_FALSE(glide.cut);
    EXPECT_FLOAT_EQ(rules.VisibleCentreBelow(), 0.f);
    // Had the rules kept the place where the first layer was dropped, this second drop at 8 would
    // measure 0 instead of 8.
    auto again = rules.DropAt(8.f);
    EXPECT_FLOAT_EQ(again.offset, 8.f);
    EXPECT_FALSE(again.cut);

    auto cut = rules.DropAt(100.f);
    ASSERT_TRUE(cut.cut);
    // Both layers are 584 wide here, after two glides of 8. With centres at 0 and 100 they overlap
    // from -192 to 292, which is 484 wide with its centre at 50.
    EXPECT_FLOAT_EQ(rules.VisibleCentreBelow(), 50.f);
    auto onTop = rules.DropAt(50.f);
    EXPECT_FLOAT_EQ(onTop.offset, 0.f);
    EXPECT_FLOAT_EQ(rules.NextLayerWidth(), 600.f - 8.f - 8.f - 100.f);
}

TEST(CookieTowerRulesTest, ACoinWaitsTenLayersUp) {
    CookieTowerRules rules(600.f, 1280.f);
    EXPECT_FLOAT_EQ(rules.CoinHeight(), 1280.f);
    // The coin falls due on drops 10 and 20. Its height ends 20 layers of 128 above the start,
    // 1280 + 2560 = 3840, so it is again ten layers above the tower.
    for (int i = 1; i <= 20; ++i) {
        const auto drop = rules.DropAt(0.f);
        EXPECT_EQ(drop.coinDue, i % 10 == 0) << i;
    }
    EXPECT_FLOAT_EQ(rules.CoinHeight(), 1280.f + 128.f * 20.f);
    EXPECT_EQ(rules.ShownScore(), 100);
}

TEST(CookieTowerRulesTest, ALayerTurnsAtTheSweepBounds) {
    float x = -810.f;
    float speed = 500.f;
    float furthest = x;
    bool turned = false;
    // 400 steps of 1/60 s at 500 units per second cover about 3333 units, enough for two crossings
    // of the 1620 between the bounds. A step is about 8.33 units and does not land on 810 by
    // itself: after 194 steps x is near 806.7 and the next would pass the bound. A furthest value
    // of exactly 810 therefore shows that x is held at the bound. Slide changes both x and speed
    // through its arguments.
    for (int i = 0; i < 400; ++i) {
        CookieTowerRules::Slide(x, speed, 1.f / 60.f);
        furthest = std::max(furthest, x);
        EXPECT_LE(std::abs(x), 810.f);
        if (speed < 0) turned = true;
    }
    EXPECT_TRUE(turned);
    EXPECT_FLOAT_EQ(furthest, 810.f);
}

TEST(CookieLookPickerTest, NoLookTwiceInARowAndNoneAgainUntilAllWereUsed) {
    RandomUtil::Seed(7);
    for (int count : {2, 3, 5}) {
        SCOPED_TRACE(count);
        CookieLookPicker picker(count);
        // Unlike the block, the last pick is kept when a new block begins, so a look ending one
        // block may not open the next. With two looks this forces strict alternation.
        int last = -1;
        std::set<int> block;
        for (int i = 0; i < 200; ++i) {
            const int pick = picker.Next();
            ASSERT_GE(pick, 0);
            ASSERT_LT(pick, count);
            EXPECT_NE(pick, last);
            last = pick;
            EXPECT_TRUE(block.insert(pick).second) << "a look came back before all were used";
            if (static_cast<int>(block.size()) == count) block.clear();
        }
    }
}

// With a single look, the rule that none comes twice in a row could not be kept.
TEST(CookieLookPickerTest, FewerThanTwoLooksAreRefused) {
    EXPECT_THROW(CookieLookPicker(1), std::invalid_argument);
    EXPECT_THROW(CookieLookPicker(0), std::invalid_argument);
}

TEST(CanvasLoweringTest, TwoDropsWithinOneMoveLoseNoTravel) {
    struct Case {
        const char* name;
        float secondAfter;
    };
    for (const Case& c : {Case{"after the first move", 0.3f}, Case{"halfway through it", 0.1f},
                          Case{"in the same frame", 0.f}}) {
        SCOPED_TRACE(c.name);
        CanvasLowering canvas;
        canvas.Reset(0.f);
        canvas.Lower(128.f);
        // The small margin keeps rounding in the summed time from adding a step: 0.1 s gives five
        // steps of 0.02 s and 0 gives none.
        for (float t = 0; t < c.secondAfter - 1e-6f; t += 0.02f) canvas.Advance(0.02f);
        canvas.Lower(128.f);
        for (int i = 0; i < 30; ++i) canvas.Advance(0.02f);
        // The second move has to add to the first one's destination. If it started from the
        // current position, two drops in the same frame would end at -128 instead of -256.
        EXPECT_FLOAT_EQ(canvas.Current(), -256.f);
    }
}

}  // namespace
