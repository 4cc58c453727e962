/*
 * Drives a vertical scroll view through its normalized position, pointer drags and the mouse
 * wheel, and reads the outcome from the content's anchored y. That y is 0 at the top of the list
 * and grows as the content moves up, to 700 at the bottom. Motion after a release happens only as
 * engine time is run, so the tests alternate input with RunFor().
 */
#include <gtest/gtest.h>

#include "UiTestFixture.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"

using namespace engine;

namespace {

// A 200x300 viewport at (100, 100) with content 200x1000 whose top starts at the viewport's top.
class ScrollRectTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto* view = Panel(canvas, "Scroll View", {100, 100, 200, 300})->GetGameObject();
        view->AddComponent<Mask>();
        scroll = view->AddComponent<ScrollRect>();
        content = Box(view, "Content", {0, 0, 200, 1000})->GetComponent<RectTransform>();
        // Pinning the content's top-left corner to the viewport's makes anchored y equal to the
        // distance scrolled down.
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({0, 1});
        content->SetPivot({0, 1});
        content->SetAnchoredPosition({0, 0});
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->onValueChanged().AddListener([this](glm::vec2 p) { changes.push_back(p); });
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<glm::vec2> changes;
};

TEST_F(ScrollRectTest, NormalizedPositionMapsTheHiddenPart) {
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.f) << "at the top";
    // Position 1 is the top and 0 the bottom, so y is (1 - position) * (1000 - 300); 0.5 gives
    // 350.
    scroll->SetVerticalNormalizedPosition(0.f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 700.f) << "bottom: the content moved up by its hidden 700";
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 350.f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.5f, 1e-5f);
    engine.RunFrames(1);
    // Asserted rather than expected, because back() on an empty vector is undefined.
    ASSERT_FALSE(changes.empty());
    EXPECT_NEAR(changes.back().y, 0.5f, 1e-5f);
}

TEST_F(ScrollRectTest, ElasticPullPastTheTopSpringsBackOnTheFrameClock) {
    input.Press({200, 300});
    input.MoveTo({200, 250});
    input.MoveTo({200, 150});  // pulling the content down 150 past its top
    const float pulled = content->AnchoredPosition().y;
    EXPECT_LT(pulled, 0.f);
    EXPECT_GT(pulled, -150.f) << "rubber band: less than the finger moved";
    input.Release({200, 150});
    engine.RunFor(0.05);
    const float midway = content->AnchoredPosition().y;
    EXPECT_GT(midway, pulled);
    // Still outside the final 0.5 tolerance, so the last check proves that the spring went on
    // moving.
    EXPECT_LT(midway, -0.5f);
    engine.RunFor(1.0);
    EXPECT_NEAR(content->AnchoredPosition().y, 0.f, 0.5f);
    EXPECT_EQ(scroll->Velocity(), glm::vec2(0.f));
}

TEST_F(ScrollRectTest, AFlingGlidesAndSlowsDown) {
    input.Press({200, 150});
    // Five upward steps of 20 end at y 250, the release point, so the release itself adds no
    // movement.
    for (int i = 1; i <= 5; ++i) input.MoveTo({200, 150 + i * 20.f});
    input.Release({200, 250});
    const float released = content->AnchoredPosition().y;
    EXPECT_GT(scroll->Velocity().y, 0.f);
    engine.RunFor(0.2);
    const float v1 = scroll->Velocity().y;
    EXPECT_GT(content->AnchoredPosition().y, released) << "inertia carries it on";
    engine.RunFor(0.2);
    EXPECT_LT(scroll->Velocity().y, v1);
}

TEST_F(ScrollRectTest, ClampedStopsAtTheEdge) {
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    // Dragging down 200 from the top would make y negative; Clamped holds it at exactly 0, with no
    // rubber band.
    input.Drag({200, 300}, {200, 100}, 4);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0.f);
    input.Drag({200, 100}, {200, 390}, 4);
    engine.RunFor(2.0);
    EXPECT_LE(content->AnchoredPosition().y, 700.f + 1e-3f);
}

TEST_F(ScrollRectTest, WheelScrollsTheContent) {
    // The pointer is placed over the viewport first, and both queued events take effect when the
    // frame runs.
    Input::QueueMouseMove({200, 200});
    Input::QueueMouseWheel({0, -1});  // towards the player: further down the list
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, scroll->ScrollSensitivity());
}

}  // namespace
