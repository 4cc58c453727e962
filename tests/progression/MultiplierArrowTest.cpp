/*
 * Checks the arrow that sweeps over a bar of reward multipliers: its speed at a position, its
 * turns at the ends, the multiplier it offers and how frames drive it. Small bars built by Gauge
 * let the expected numbers be worked out by hand, with SpeedAt, Start and Step called directly.
 * The last two tests let the engine run frames instead. Each change of offer is appended to the
 * shared offers list, so order and repeats can be checked; a test that reads it over several
 * gauges has to clear it in between.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/Delegate.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"
#include "progression/rewards/MultiplierGauge.h"
#include "progression/rewards/RewardAdMultiplierArea.h"
#include "progression/rewards/RewardAdMultiplierArrow.h"
#include "support/TestEngine.h"
#include "ui/PopupLook.h"

namespace {

struct Segment {
    float left, right;
    int multiplier;
};

// A gauge of the default 20 units with the given segments and the arrow at x.
class ArrowTest : public ::testing::Test {
protected:
    // Each call builds a new bar and points the bar field at it; earlier bars are not removed. The
    // listener is added before the arrow has started, so the very first offer is recorded too.
    RewardAdMultiplierArrow* Gauge(const std::vector<Segment>& segments, float x) {
        bar = engine::GameObject::Create("Bar");
        PopupLook::Centre(engine::RectTransform::Ensure(bar), {0, 0}, {20, 4});
        for (const auto& s : segments) {
            auto* seg = PopupLook::Node("Area", bar);
            // Edges become a centre and a width: -9 to -5 is centred on -7 and 4 wide.
            PopupLook::Centre(seg->GetComponent<engine::RectTransform>(), {(s.left + s.right) * 0.5f, 0},
                              {s.right - s.left, 4});
            seg->AddComponent<RewardAdMultiplierArea>()->multiplier = s.multiplier;
        }
        auto* go = PopupLook::Node("Arrow", bar);
        PopupLook::Centre(go->GetComponent<engine::RectTransform>(), {x, 0}, {0.1f, 1});
        auto* arrow = go->AddComponent<RewardAdMultiplierArrow>();
        arrow->OnMultiplierChange.Add(engine::Delegate<void(int)>([this](int m) { offers.push_back(m); }));
        return arrow;
    }
    static float X(RewardAdMultiplierArrow* arrow) {
        return arrow->GetGameObject()->GetComponent<engine::RectTransform>()->AnchoredPosition().x;
    }

    testing_support::TestEngine engine;
    engine::GameObject* bar = nullptr;
    std::vector<int> offers;
};

TEST_F(ArrowTest, SpeedIsHighestAtTheMiddleAndLowestFromHalfTheWidthOn) {
    struct Case {
        float minX, maxX, x, speed;
    };
    // The figures fit 10 - 8 * |x| / half the width: at 5 on a bar 20 wide that is 10 - 8 * 0.5 =
    // 6. Distance counts from x = 0 and not from the midpoint of the ends, so the bar from -4 to
    // 16 gives the same speeds at 5 and 10 as the centred one.
    const Case cases[] = {
        {-10, 10, 0, 10},
        {-10, 10, 5, 6},
        {-10, 10, -5, 6},
        {-10, 10, 10, 2},
        {-10, 10, -10, 2},
        {-4, 16, 10, 2},
        {-4, 16, 5, 6},
        // A bar of no width moves at the middle's speed instead of dividing by zero.
        {3, 3, 3, 10},
    };
    auto* arrow = Gauge({}, 0);
    for (const auto& c : cases) {
        // One arrow serves all cases, so SpeedAt has to use the current ends on each call.
        arrow->minX = c.minX;
        arrow->maxX = c.maxX;
        EXPECT_FLOAT_EQ(arrow->SpeedAt(c.x), c.speed) << c.minX << ".." << c.maxX << " at " << c.x;
    }
}

TEST_F(ArrowTest, MovesByItsSpeedAndTurnsExactlyAtAnEnd) {
    struct Case {
        float x, direction, dt;
        float expectedX, expectedDirection;
    };
    // A step uses the speed at its starting point for the whole time: from 5 going left, 6 * 0.5 =
    // 3 units, ending at 2. From 9.5 the speed is 2.4, so one second would reach 11.9 and the
    // arrow is held at 10.
    const Case cases[] = {
        {0, 1, 0.1f, 1, 1},
        {5, -1, 0.5f, 2, -1},
        // Far past the right end: stops on it, now going left; the same on the left.
        {9.5f, 1, 1, 10, -1},
        {-9, -1, 5, -10, 1},
        {0, 1, 0, 0, 1},
    };
    for (const auto& c : cases) {
        // Start is not called here, so the ends at -10 and 10 must already hold without it.
        auto* arrow = Gauge({}, c.x);
        arrow->direction = c.direction;
        arrow->Step(c.dt);
        EXPECT_FLOAT_EQ(X(arrow), c.expectedX) << "from " << c.x;
        EXPECT_EQ(arrow->direction, c.expectedDirection) << "from " << c.x;
    }
}

TEST_F(ArrowTest, OffersTheSegmentItStandsInOrLastCrossed) {
    // Three segments with gaps: [-9,-5] x2, [-3,3] x5, [5,9] x3.
    const std::vector<Segment> segments{{-9, -5, 2}, {-3, 3, 5}, {5, 9, 3}};
    struct Case {
        const char* what;
        float x, direction, dt;
        int expected;
        std::vector<int> offers;
    };
    // From -4 the speed is 6.8, so 0.2 s moves the arrow 1.36 to -2.64, inside the middle segment.
    // From 4 leftwards, 2 s moves it 13.6 to -9.6, past both the x5 and the x2 segment, yet only
    // the 2 is announced. Before any segment is met the multiplier is 1 and no offer is sent.
    const Case cases[] = {
        {"stands in a segment from the start", 0, 1, 0, 5, {5}},
        {"starts in a gap: nothing offered yet", -4, 1, 0, 1, {}},
        {"enters the middle from a gap", -4, 1, 0.2f, 5, {5}},
        {"stops in the gap after the middle: keeps it", 2, 1, 0.3f, 5, {5}},
        {"one long frame crosses the middle into a gap", -4.5f, 1, 1.f, 5, {5}},
        {"one long frame crosses two segments leftwards: the last one counts", 4, -1, 2.f, 2, {2}},
    };
    for (const auto& c : cases) {
        offers.clear();
        auto* arrow = Gauge(segments, c.x);
        arrow->direction = c.direction;
        // Start and Step are called by hand with no frame in between, so dt is the only time that
        // passes. A segment seen by both must still be offered just once.
        arrow->Start();
        arrow->Step(c.dt);
        EXPECT_EQ(arrow->currentMultiplier, c.expected) << c.what;
        EXPECT_EQ(offers, c.offers) << c.what;
    }
}

TEST_F(ArrowTest, FramesMoveItInGameTimeOnlyWhileItRuns) {
    auto* arrow = Gauge({{-3, 3, 4}}, 0);
    // The first frame starts the arrow, which at once offers the segment it stands in.
    engine.RunFrames(1);
    ASSERT_EQ(offers, std::vector<int>{4});
    const float start = X(arrow);
    engine::Time::SetTimeScale(0.f);
    engine.RunFrames(30);
    EXPECT_FLOAT_EQ(X(arrow), start);
    engine::Time::SetTimeScale(1.f);
    engine.RunFrames(30);
    // Two units is a loose lower bound, so the test does not depend on the exact length of a
    // frame.
    EXPECT_GT(X(arrow), start + 2.f);
    arrow->IsUpdate = false;
    const float stopped = X(arrow);
    engine.RunFrames(30);
    EXPECT_FLOAT_EQ(X(arrow), stopped);
    // Stopping the arrow leaves its last offer in force.
    EXPECT_EQ(arrow->currentMultiplier, 4);
}

TEST_F(ArrowTest, TheBuiltGaugeSweepsItsWholeBarAndOffersEachSegmentInTurn) {
    auto* root = engine::GameObject::Create("Popup");
    PopupLook::Centre(engine::RectTransform::Ensure(root), {0, 0}, {1000, 400});
    auto* arrow = progression::BuildMultiplierGauge(root, {2, 3, 5, 3, 2}, {0, 0}, {800, 80});
    // Added before any frame runs, so the opening 5 is caught. The sweep then gives 3 and 2 on the
    // right, and 3, 5, 3 on the way back; the 2 appears once because turning inside a segment is
    // no change.
    arrow->OnMultiplierChange.Add(engine::Delegate<void(int)>([this](int m) { offers.push_back(m); }));
    // From the middle to the right end and back to the left end takes under 12 s at these speeds.
    engine.RunFor(12.0);
    EXPECT_EQ(std::vector<int>(offers.begin(), offers.begin() + 6), (std::vector<int>{5, 3, 2, 3, 5, 3}));
}

}  // namespace
