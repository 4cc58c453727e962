/*
 * Checks the arithmetic that turns anchors, pivot, size delta and anchored position into a rect, a
 * local position and screen corners. The fixture supplies one parent of known size. The tests hang
 * children under it or under a canvas, set layout values, and compare the results with figures
 * worked out by hand. Later tests resize an ancestor, move the transform directly, reparent or
 * copy, to show which values stay fixed and which are derived again. Screen size is static state
 * shared between tests, so the fixture resets it on both sides.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

void ExpectVec(glm::vec2 actual, glm::vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    ExpectVec(actual.Min(), expected.Min(), what + " min");
    ExpectVec(actual.Size(), expected.Size(), what + " size");
}

// A 400x200 parent with a centred pivot: its rect is (-200, -100) .. (200, 100).
class RectTransformTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A size set by an earlier test would otherwise carry over, since Screen is static and
        // outlives the fixture.
        Screen::Reset();
        parentObject = GameObject::Create("Parent");
        parent = parentObject->AddComponent<RectTransform>();
        parent->SetSizeDelta({400, 200});
    }
    void TearDown() override { Screen::Reset(); }

    RectTransform* AddChild(GameObject* under, const char* name) {
        return GameObject::Create(name, under)->AddComponent<RectTransform>();
    }

    TestEngine engine;
    GameObject* parentObject = nullptr;
    RectTransform* parent = nullptr;
};

// The expected rect is in the child's own space, measured from its pivot, while localPosition is
// that pivot measured from the parent's pivot.
struct LayoutCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect rect;
    glm::vec2 localPosition;
};

// Size is the anchor span times the parent size, plus sizeDelta; the rect's minimum is minus pivot
// times size. For the bottom strip, width is 400 - 40 = 360 and height 0 + 60, so the rect starts
// at (-180, 0). Its pivot sits at the anchor point (0, -100) plus (0, 10), giving (0, -90).
TEST_F(RectTransformTest, PlacesChildrenByAnchorsPivotAndSizeDelta) {
    const LayoutCase cases[] = {
        {"point anchor at centre",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {10, 20},
         {100, 50},
         {-50, -25, 100, 50},
         {10, 20}},
        {"stretched to the parent with margins",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-20, -40},
         {-190, -80, 380, 160},
         {0, 0}},
        {"top-left corner, top-left pivot",
         {0, 1},
         {0, 1},
         {0, 1},
         {5, -5},
         {50, 30},
         {0, -30, 50, 30},
         {-195, 95}},
        {"bottom strip", {0, 0}, {1, 0}, {.5f, 0}, {0, 10}, {-40, 60}, {-180, 0, 360, 60}, {0, -90}},
        {"partial stretch, top-right pivot",
         {.25f, .5f},
         {.75f, 1},
         {1, 1},
         {0, 0},
         {0, 0},
         {-200, -100, 200, 100},
         {100, 100}},
    };
    // Children pile up under the same parent, which is harmless because the expected values depend
    // on the parent's size and not on siblings.
    for (const auto& c : cases) {
        RectTransform* child = AddChild(parentObject, c.name);
        child->SetAnchorMin(c.anchorMin);
        child->SetAnchorMax(c.anchorMax);
        child->SetPivot(c.pivot);
        child->SetSizeDelta(c.sizeDelta);
        child->SetAnchoredPosition(c.anchoredPosition);
        ExpectRect(child->Rect(), c.rect, c.name);
        ExpectVec(glm::vec2(child->LocalPosition()), c.localPosition, c.name);
        ExpectVec(child->AnchoredPosition(), c.anchoredPosition, c.name);
    }
}

TEST_F(RectTransformTest, NestedStretchFollowsEveryAncestorsSize) {
    RectTransform* child = AddChild(parentObject, "Child");
    child->SetAnchorMin({0, 0});
    child->SetAnchorMax({1, 1});
    child->SetSizeDelta({-20, -40});
    RectTransform* grandchild = AddChild(child->GetGameObject(), "Grandchild");
    grandchild->SetAnchorMin({0, 0});
    grandchild->SetAnchorMax({0.5f, 1});
    grandchild->SetSizeDelta({-10, -10});
    // The child is 380x160, so half its width less 10 is 180 and its full height less 10 is 150.
    ExpectVec(grandchild->Size(), {180, 150}, "before");

    // The child becomes 580x260, hence 290 - 10 and 260 - 10. Size() already reflects this without
    // a LayoutTree() call.
    parent->SetSizeDelta({600, 300});
    ExpectVec(grandchild->Size(), {280, 250}, "after the root grew");
}

TEST_F(RectTransformTest, ResizingTheParentKeepsTheAnchoredPosition) {
    RectTransform* corner = AddChild(parentObject, "Corner");
    corner->SetAnchorMin({1, 1});
    corner->SetAnchorMax({1, 1});
    corner->SetPivot({1, 1});
    corner->SetAnchoredPosition({-10, -10});
    // The parent's top-right corner is now (300, 200), and the offset of -10 on both axes leads to
    // (290, 190).
    parent->SetSizeDelta({600, 400});
    parent->LayoutTree();
    ExpectVec(glm::vec2(corner->LocalPosition()), {290, 190}, "pinned to the top-right corner");
    ExpectVec(corner->AnchoredPosition(), {-10, -10}, "anchored position");
}

TEST_F(RectTransformTest, MovingTheTransformDirectlyMovesTheAnchoredPosition) {
    RectTransform* child = AddChild(parentObject, "Child");
    child->SetAnchorMin({0, 0});
    child->SetAnchorMax({0, 0});
    child->SetLocalPosition({-150, -60, 0});  // as a tween on the transform would
    // The anchor is the parent's bottom-left corner (-200, -100), so the adopted offset is (-150 +
    // 200, -60 + 100).
    ExpectVec(child->AnchoredPosition(), {50, 40}, "adopted");
    // The corner moves to (-400, -200). Adding the adopted (50, 40) gives (-350, -160); had the
    // direct move not been adopted, the child would land elsewhere.
    parent->SetSizeDelta({800, 400});
    parent->LayoutTree();
    ExpectVec(glm::vec2(child->LocalPosition()), {-350, -160}, "kept relative to the bottom-left anchor");
}

TEST_F(RectTransformTest, SetSizeWithCurrentAnchorsAdjustsSizeDeltaForStretchedAxes) {
    RectTransform* child = AddChild(parentObject, "Child");
    child->SetAnchorMin({0, 0});
    child->SetAnchorMax({1, 0});
    // Horizontally the anchors span the 400-wide parent, so a width of 100 needs a delta of 100 -
    // 400 = -300. Vertically they coincide, so the delta is the size itself.
    child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    child->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 30);
    ExpectVec(child->Size(), {100, 30}, "size");
    ExpectVec(child->SizeDelta(), {-300, 30}, "sizeDelta");
}

TEST_F(RectTransformTest, RootCanvasSpansTheScreenAndCornersAreScreenPixels) {
    Screen::SetSize(540, 960);
    auto* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasScaler>();
    auto* canvasRect = RectTransform::Of(canvasObject);
    ASSERT_NE(canvasRect, nullptr);
    // The rect is in canvas units, not pixels: 1080 units over 540 pixels makes a scale of 0.5.
    ExpectVec(canvasRect->Size(), {1080, 1920}, "reference-sized rect");

    RectTransform* box = AddChild(canvasObject, "Box");
    box->SetAnchorMin({0, 0});
    box->SetAnchorMax({0, 0});
    box->SetPivot({0, 0});
    box->SetAnchoredPosition({100, 200});
    box->SetSizeDelta({200, 100});
    // Corners run clockwise from the bottom-left. At scale 0.5 the box at (100, 200) sized 200x100
    // covers pixels (50, 100) to (150, 150).
    auto corners = box->GetWorldCorners();
    ExpectVec(glm::vec2(corners[0]), {50, 100}, "bottom-left");
    ExpectVec(glm::vec2(corners[1]), {50, 150}, "top-left");
    ExpectVec(glm::vec2(corners[2]), {150, 150}, "top-right");
    ExpectVec(glm::vec2(corners[3]), {150, 100}, "bottom-right");

    // The window grows: the canvas follows on the next query.
    Screen::SetSize(1080, 1920);
    // With 1080 pixels for 1080 units the scale is 1, so pixels now equal the layout values.
    ExpectRect(box->ScreenRect(), {100, 200, 200, 100}, "after resize");
    ExpectRect(canvasRect->ScreenRect(), {0, 0, 1080, 1920}, "canvas");
}

TEST_F(RectTransformTest, ReparentingKeepsTheScreenPlace) {
    Screen::SetSize(540, 960);
    auto* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    RectTransform* left = AddChild(canvasObject, "Left");
    left->SetAnchorMin({0, 0});
    left->SetAnchorMax({0, 0});
    left->SetAnchoredPosition({100, 100});
    RectTransform* right = AddChild(canvasObject, "Right");
    right->SetAnchorMin({1, 1});
    right->SetAnchorMax({1, 1});
    right->SetAnchoredPosition({-100, -100});
    RectTransform* item = AddChild(left->GetGameObject(), "Item");
    item->SetSizeDelta({40, 40});
    Rect before = item->ScreenRect();

    // Passing true keeps the place on screen, so the item's offset has to be worked out again
    // against the new parent near the opposite corner.
    item->GetGameObject()->SetParent(right->GetGameObject(), true);
    ExpectRect(item->ScreenRect(), before, "same place on screen");
    right->SetAnchoredPosition({-50, -100});
    EXPECT_NEAR(item->ScreenRect().x, before.x + 50, 1e-3f) << "moves with its new parent";
}

TEST_F(RectTransformTest, InstantiateCopiesTheLayout) {
    RectTransform* child = AddChild(parentObject, "Child");
    child->SetAnchorMin({0, 0.5f});
    child->SetAnchorMax({1, 0.5f});
    child->SetSizeDelta({-50, 70});
    child->SetAnchoredPosition({3, 4});
    // The copy goes under the same 400-wide parent; its width of 400 - 50 = 350 depends on that.
    GameObject* copy = Instantiate(child->GetGameObject(), parentObject);
    RectTransform* rt = RectTransform::Of(copy);
    ASSERT_NE(rt, nullptr);
    ExpectVec(rt->AnchorMin(), {0, 0.5f}, "anchorMin");
    ExpectVec(rt->Size(), {350, 70}, "size");
    ExpectVec(rt->AnchoredPosition(), {3, 4}, "anchoredPosition");
}

}  // namespace
