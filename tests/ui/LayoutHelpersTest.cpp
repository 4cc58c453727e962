/*
 * Checks small UI components one group at a time: safe area panels, fitting and stretching, scroll
 * views, buttons and toggles, camera-facing objects, a canvas's camera and the opening of web
 * pages. A typical case builds objects on the fixture's canvas, sets a component's public fields,
 * and reads the result back from the transform, image or button that the component drives. Some
 * components act as soon as they are added or their object wakes, others only when the engine runs
 * a frame, so the place of each RunFrames call matters. Screen and Application are driven through
 * static calls, which is how a notched phone, a turned or minimised window and the device's URL
 * opener are imitated.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "platform/device/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestFixture.h"
#include "platform/world/Camera.h"
#include "ui/widgets/ButtonActive.h"
#include "ui/widgets/FillSafeAreaBlank.h"
#include "ui/widgets/FindMainCamera.h"
#include "ui/widgets/FitInsideTarget.h"
#include "ui/widgets/LookAtCamera.h"
#include "ui/widgets/OpenWebView.h"
#include "ui/widgets/SafeAreaForNotch.h"
#include "ui/widgets/ScrollViewController.h"
#include "ui/widgets/ScrollViewSnapper.h"
#include "ui/widgets/SetPreferredWidthToHeight.h"
#include "ui/widgets/StretchRect.h"
#include "ui/widgets/ToggleOpacity.h"
#include "ui/widgets/ToggleSceneObject.h"
#include "ui/widgets/ToggleSprite.h"

using namespace engine;
using Mirribel::SceneCommon::SafeAreaForNotch;

namespace {

// Compares both anchor corners, which are shares of the parent's size. The tolerance of 1e-4 is
// about a quarter of a pixel on a 2340 high screen (0.0001 x 2340 = 0.234), so it absorbs float
// rounding but not an error of a whole pixel.
void ExpectAnchors(const RectTransform* rt, glm::vec2 min, glm::vec2 max) {
    EXPECT_NEAR(rt->AnchorMin().x, min.x, 1e-4f);
    EXPECT_NEAR(rt->AnchorMin().y, min.y, 1e-4f);
    EXPECT_NEAR(rt->AnchorMax().x, max.x, 1e-4f);
    EXPECT_NEAR(rt->AnchorMax().y, max.y, 1e-4f);
}

// ---- the safe area ----

struct SafeAreaCase {
    // Becomes the suffix of the test's name through the generator passed at instantiation, so it
    // must be unique in the suite and hold only letters, digits and underscores.
    const char* name;
    // Screen pixels as x, y, width and height, with y counted up from the bottom edge.
    Rect safeArea;
    bool ignoreLeftNRight, ignoreBottom, matchTopBottom;
    glm::vec2 min, max;
};

// UiTest already brings in the gtest base class, so only the parameter interface is added;
// TestWithParam would bring in a second copy of that base.
class SafeAreaTest : public UiTest, public ::testing::WithParamInterface<SafeAreaCase> {};

// A 1080 x 2340 phone with a notch.
TEST_P(SafeAreaTest, ThePanelsAnchorsFollowTheSafeArea) {
    const SafeAreaCase& c = GetParam();
    Screen::SetSize(1080, 2340);
    Screen::SetSafeArea(c.safeArea);
    GameObject* g = Box(canvas, "SafePanel", {0, 0, 540, 960});
    // The object sleeps while the fields are set, so the component first wakes with the case's
    // flags and callback in place.
    g->SetActive(false);
    auto* safe = g->AddComponent<SafeAreaForNotch>();
    safe->IgnoreLeftNRight = c.ignoreLeftNRight;
    safe->IgnoreBottom = c.ignoreBottom;
    safe->MatchTopBottomMaxValue = c.matchTopBottom;
    RectTransform* applied = nullptr;
    safe->OnApplied = [&](RectTransform* rt) { applied = rt; };
    g->SetActive(true);
    // Has to exist before the frame runs, because the messages checked below are written while the
    // area is being applied.
    ScopedLogCapture log;
    engine.RunFrames(1);  // the first frame always applies
    ExpectAnchors(RectTransform::Of(g), c.min, c.max);
    EXPECT_EQ(applied, RectTransform::Of(g));
    EXPECT_EQ(safe->LastSafeArea, c.safeArea);
    EXPECT_TRUE(log.Contains(LogType::Log, "New safe area applied to SafePanel: x=" +
                                               std::to_string(static_cast<int>(c.safeArea.x)) + ", y="));
    EXPECT_TRUE(log.Contains(LogType::Log, "on full extents w=1080, h=2340"));
}

// The tall cases leave 80 pixels free at both ends (80 + 2180 = 2260, and 2340 - 2260 = 80), so
// the anchors are 80 / 2340 = 0.034188 and 2260 / 2340 = 0.965812. Ignoring the bottom pulls only
// the lower anchor to 0. The side notch spans x from 100 to 980 of 1080, and ignoring left and
// right widens it to 0 and 1.
INSTANTIATE_TEST_SUITE_P(
    Phones, SafeAreaTest,
    ::testing::Values(
        SafeAreaCase{
            "MatchTopAndBottom", {0, 80, 1080, 2180}, false, false, true, {0, 0.034188f}, {1, 0.965812f}},
        SafeAreaCase{"IgnoreBottom", {0, 80, 1080, 2180}, false, true, false, {0, 0}, {1, 2260.f / 2340.f}},
        SafeAreaCase{
            "AsItIs", {0, 80, 1080, 2180}, false, false, false, {0, 80.f / 2340.f}, {1, 2260.f / 2340.f}},
        SafeAreaCase{
            "SideNotch", {100, 0, 880, 2340}, false, false, false, {100.f / 1080.f, 0}, {980.f / 1080.f, 1}},
        SafeAreaCase{"SideNotchIgnored", {100, 0, 880, 2340}, true, false, false, {0, 0}, {1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, TheSafeAreaIsAppliedAgainWhenTheScreenTurnsAndNotOnAZeroWindow) {
    Screen::SetSize(1080, 2340);
    Screen::SetSafeArea(Rect{0, 80, 1080, 2180});
    GameObject* g = Box(canvas, "SafePanel", {0, 0, 540, 960});
    auto* safe = g->AddComponent<SafeAreaForNotch>();
    int applied = 0;
    safe->OnApplied = [&](RectTransform*) { ++applied; };
    // Three frames with an unchanged screen apply the area once: the component compares with what
    // it applied last instead of writing the anchors each frame.
    engine.RunFrames(3);
    EXPECT_EQ(applied, 1);
    // Turned: the width changes, the safe area reported stays the same rect.
    Screen::SetSize(2340, 1080);
    engine.RunFrames(1);
    EXPECT_EQ(applied, 2);
    // The old rect is divided by the new size, so the upper anchor's y is 2260 / 1080, about 2.09.
    // Anchors are not clamped to 1.
    ExpectAnchors(RectTransform::Of(g), {0, 80.f / 1080.f}, {1080.f / 2340.f, 2260.f / 1080.f});

    // A minimised window is 0 by 0: nothing is applied, the last anchors stay.
    Screen::SetSize(0, 0);
    Screen::SetSafeArea(Rect{0, 0, 0, 0});
    engine.RunFrames(2);
    EXPECT_EQ(applied, 2);
    ExpectAnchors(RectTransform::Of(g), {0, 80.f / 1080.f}, {1080.f / 2340.f, 2260.f / 1080.f});
}

// The bar's height is its original height plus the share of the canvas that the target's anchors
// leave free on the chosen sides.
TEST_F(UiTest, TheBlankBarGrowsByTheShareTheSafeAreaLeavesOut) {
    GameObject* panel = Box(canvas, "SafePanel", {0, 0, 540, 960});
    auto* target = RectTransform::Of(panel);
    target->SetAnchorMin({0, 0.05f});
    target->SetAnchorMax({1, 0.9f});
    struct Case {
        bool top, bottom;
        float grows;  // share of the 960 high canvas
    };
    // The target's anchors run from 0.05 to 0.9, so the top leaves 0.1 and the bottom 0.05. On the
    // 960 high canvas the 60 high bar becomes 156, 108 and, with both sides chosen, 204.
    for (const Case& c : {Case{true, false, 0.1f}, Case{false, true, 0.05f}, Case{true, true, 0.15f}}) {
        SCOPED_TRACE(testing::Message() << c.top << c.bottom);
        GameObject* bar = Box(canvas, "Blank", {0, 900, 540, 60});
        bar->SetActive(false);
        auto* blank = bar->AddComponent<FillSafeAreaBlank>();
        blank->target.Reset(target);
        blank->isTopUI = c.top;
        blank->isBottomUI = c.bottom;
        bar->SetActive(true);
        EXPECT_FLOAT_EQ(blank->OriginalHeight(), 60.f);
        // No frame has run since the bar woke, so the height must already be right when SetActive
        // returns.
        EXPECT_NEAR(RectTransform::Of(bar)->Rect().height, 60.f + c.grows * 960.f, 1e-3f);
        // Each case starts from a new 60 high bar; growing the same bar again would start from a
        // height that already includes the last case's share.
        DestroyImmediate(bar);
    }
    // Later changes of the panel's rect reach the bar through the panel's update event.
    GameObject* bar = Box(canvas, "Blank", {0, 900, 540, 60});
    bar->SetActive(false);
    auto* blank = bar->AddComponent<FillSafeAreaBlank>();
    blank->target.Reset(target);
    blank->isTopUI = true;
    bar->SetActive(true);
    engine.RunFrames(2);
    target->SetAnchorMax({1, 0.8f});
    engine.RunFrames(2);
    // The top now leaves 0.2, so the height is 60 + 192 = 252. The share is added to the original
    // 60 and not to the 156 reached before.
    EXPECT_NEAR(RectTransform::Of(bar)->Rect().height, 60.f + 0.2f * 960.f, 1e-3f);
}

// ---- fitting and stretching ----

TEST_F(UiTest, AnElementFitsInsideItsTargetKeepingItsProportions) {
    RectTransform* target = RectTransform::Of(Box(canvas, "Frame", {0, 0, 100, 100}));
    struct Case {
        glm::vec2 own;
        float scale;
    };
    // The scale is the smaller of the two ratios of target to own size: 100 / 200 against 100 /
    // 100 gives 0.5, and 100 / 25 = 4 against 100 / 20 = 5 gives 4. The larger ratio would push
    // the other side out of the frame.
    for (const Case& c : {Case{{200, 100}, 0.5f}, Case{{50, 100}, 1.f}, Case{{25, 20}, 4.f}}) {
        SCOPED_TRACE(c.scale);
        GameObject* g = Box(canvas, "Picture", {0, 0, c.own.x, c.own.y});
        auto* fit = g->AddComponent<FitInsideTarget>();
        fit->TargetRect.Reset(target);
        engine.RunFrames(1);
        EXPECT_NEAR(g->GetTransform()->LocalScale().x, c.scale, 1e-5f);
        EXPECT_NEAR(g->GetTransform()->LocalScale().y, c.scale, 1e-5f);
        // Only x and y are scaled; z keeps its 1.
        EXPECT_EQ(g->GetTransform()->LocalScale().z, 1.f);
        DestroyImmediate(g);
    }
    // An empty element, or a 0 by 0 window, keeps its scale instead of dividing by nothing.
    GameObject* empty = Box(canvas, "Empty", {0, 0, 0, 0});
    empty->AddComponent<FitInsideTarget>()->TargetRect.Reset(target);
    engine.RunFrames(1);
    EXPECT_EQ(empty->GetTransform()->LocalScale(), glm::vec3(1.f));
    GameObject* g = Box(canvas, "Picture", {0, 0, 200, 100});
    g->AddComponent<FitInsideTarget>()->TargetRect.Reset(target);
    Screen::SetSize(0, 0);
    engine.RunFrames(1);
    EXPECT_EQ(g->GetTransform()->LocalScale(), glm::vec3(1.f));
}

TEST_F(UiTest, AStretchedRectFillsItsParentOnceOrEveryFrame) {
    GameObject* parent = Box(canvas, "Parent", {10, 10, 300, 200});
    GameObject* once = Box(parent, "Once", {5, 5, 20, 20});
    once->AddComponent<StretchRect>();
    GameObject* always = Box(parent, "Always", {5, 5, 20, 20});
    always->AddComponent<StretchRect>()->IsUpdate = true;
    // No frame has run yet, so both rects were stretched while the component was being added,
    // before IsUpdate was set on the second one.
    for (GameObject* g : {once, always}) {
        auto* rt = RectTransform::Of(g);
        ExpectAnchors(rt, {0, 0}, {1, 1});
        EXPECT_EQ(rt->SizeDelta(), glm::vec2(0.f));
        // Disturbs both rects so that the next frame tells them apart: the one-time stretch leaves
        // the -40 standing, the repeated one sets it back to 0.
        rt->SetSizeDelta({-40, -40});
    }
    engine.RunFrames(1);
    EXPECT_EQ(RectTransform::Of(once)->SizeDelta(), glm::vec2(-40.f));
    EXPECT_EQ(RectTransform::Of(always)->SizeDelta(), glm::vec2(0.f));
    EXPECT_FLOAT_EQ(RectTransform::Of(always)->Rect().width, 300.f);
}

TEST_F(UiTest, ACellsPreferredWidthFollowsItsHeight) {
    GameObject* cell = Box(canvas, "Cell", {0, 0, 40, 80});
    auto* element = cell->AddComponent<LayoutElement>();
    cell->AddComponent<SetPreferredWidthToHeight>();
    engine.RunFrames(2);
    EXPECT_FLOAT_EQ(element->PreferredWidth(), 80.f);
}

// ---- scroll views ----

struct SnapCase {
    // Counts cells, not rows: with four columns, indices 0 to 3 are all row 0 and index 20 is row
    // 5.
    int index;
    float content;
    // Normalised scroll position, 1 at the top and 0 at the bottom; empty when the content has
    // nothing to scroll.
    std::optional<float> position;
};

// SnapPosition is a static calculation on plain numbers, so these cases need no engine or canvas.
class ScrollViewSnapperTest : public ::testing::TestWithParam<SnapCase> {};

// Four columns of 240 high cells 24 apart, in a 960 high view.
TEST_P(ScrollViewSnapperTest, CentresTheItemsRowAsFarAsTheEndsAllow) {
    const SnapCase& c = GetParam();
    const auto position = ScrollViewSnapper::SnapPosition(c.index, 4, 240, 24, c.content, 960);
    // Stops the test on a mismatch, so that neither optional is read while empty below.
    ASSERT_EQ(position.has_value(), c.position.has_value());
    if (position) {
        EXPECT_NEAR(*position, *c.position, 1e-4f);
    }
}

// A row's pitch is 240 + 24 = 264. Row 5 gives 5 x 264 + 132 - 480 = 972, half a pitch in and half
// a view back, out of 2000 - 960 = 1040 that can scroll. Row 0 gives 132 - 480 = -348, held at the
// top, and row 15 gives 3612, held at the bottom.
INSTANTIATE_TEST_SUITE_P(Rows, ScrollViewSnapperTest,
                         ::testing::Values(SnapCase{0, 2000, 1.f},  // p is negative: the top
                                           SnapCase{3, 2000, 1.f},  // still row 0
                                           SnapCase{20, 2000, 1.f - 972.f / 1040.f},  // row 5
                                           SnapCase{60, 2000, 0.f},                   // past the far end
                                           SnapCase{20, 960, std::nullopt},  // no taller than the view
                                           SnapCase{20, 500, std::nullopt}));

TEST_F(UiTest, SnappingAShortListLeavesItsPositionAndAControllerMirrorsTheView) {
    GameObject* view = Box(canvas, "Scroll View", {0, 0, 540, 960});
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = Box(view, "Content", {0, 0, 540, 600});
    scroll->SetContent(RectTransform::Of(content));
    scroll->SetViewport(RectTransform::Of(view));
    auto* grid = content->AddComponent<GridLayoutGroup>();
    auto* snapper = view->AddComponent<ScrollViewSnapper>();
    snapper->gridLayoutGroup.Reset(grid);
    snapper->scrollView.Reset(scroll);
    auto* controller = view->AddComponent<ScrollViewController>();
    engine.RunFrames(1);
    const glm::vec2 before = RectTransform::Of(content)->AnchoredPosition();
    // The content is 600 high in a 960 high view, so SnapPosition has no value and the anchored
    // position must stay exactly as it was.
    snapper->SnapToItem(5);
    engine.RunFrames(2);
    EXPECT_EQ(RectTransform::Of(content)->AnchoredPosition(), before);

    // A taller content: the view's moves reach the controller's field, and the field moves the view.
    RectTransform::Of(content)->SetSizeDelta({540, 2000});
    engine.RunFrames(1);
    scroll->SetVerticalNormalizedPosition(0.25f);
    engine.RunFrames(1);  // the view tells its moves late in the frame
    EXPECT_NEAR(controller->verticalNormalizedPosition, 0.25f, 1e-3f);
    controller->verticalNormalizedPosition = 0.75f;
    // Writing the field alone does not move the view; OnValidate is the step that pushes it to the
    // ScrollRect.
    controller->OnValidate();
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.75f, 1e-3f);
}

// ---- buttons and toggles ----

TEST_F(UiTest, ATwoLookButtonSwapsItsLooksAndWhetherItTakesTaps) {
    GameObject* g = Box(canvas, "BgmButton", {100, 100, 200, 100});
    g->AddComponent<Image>();
    // Both looks are found by these child names while ButtonActive is being added, so they must
    // exist before it.
    GameObject* on = Box(g, "Enabled", {0, 0, 200, 100});
    GameObject* off = Box(g, "Disabled", {0, 0, 200, 100});
    auto* button = g->AddComponent<ButtonActive>();
    ASSERT_NE(button->m_Button.Get(), nullptr);  // added with the component
    int clicks = 0;
    button->AddListener([&] { ++clicks; });

    g->GetTransform()->SetLocalScale(glm::vec3(0.92f));  // pressed half way
    button->SetActive(false);
    EXPECT_FALSE(button->m_Button->Interactable());
    // Switching looks sets the scale back to 1, or a press cut short would leave the button shrunk
    // at 0.92.
    EXPECT_EQ(g->GetTransform()->LocalScale(), glm::vec3(1.f));
    EXPECT_FALSE(on->ActiveSelf());
    EXPECT_TRUE(off->ActiveSelf());
    EXPECT_FALSE(button->IsActive());
    input.Tap(testing_support::TestInput::CenterOf(g));
    EXPECT_EQ(clicks, 0);

    // Setting the flag changes nothing by itself; it is read at the next SetActive, hence the
    // second call with the same value.
    button->interactableOnDisable = true;
    button->SetActive(false);
    EXPECT_TRUE(button->m_Button->Interactable());
    button->SetActive(true);
    EXPECT_TRUE(on->ActiveSelf());
    EXPECT_FALSE(off->ActiveSelf());
    EXPECT_TRUE(button->IsActive());
    input.Tap(testing_support::TestInput::CenterOf(g));
    EXPECT_EQ(clicks, 1);
}

// The errors are expected right after AddComponent, which is why the capture starts before the
// button is built. The button part does not depend on the looks, so turning it off still blocks
// taps.
TEST_F(UiTest, ATwoLookButtonWithoutItsLooksLogsThemAndStillWorks) {
    ScopedLogCapture log;
    GameObject* g = Box(canvas, "Plain", {0, 0, 100, 100});
    auto* button = g->AddComponent<ButtonActive>();
    EXPECT_TRUE(log.Contains(LogType::Error, "Enabled"));
    EXPECT_TRUE(log.Contains(LogType::Error, "Disabled"));
    button->SetActive(false);
    EXPECT_FALSE(button->m_Button->Interactable());
    EXPECT_FALSE(button->IsActive());
}

TEST_F(UiTest, TogglesShowObjectsDimGraphicsAndSwapSprites) {
    GameObject* a = Box(canvas, "On", {0, 0, 10, 10});
    GameObject* b = Box(canvas, "Off", {0, 0, 10, 10});
    auto* pair = Box(canvas, "Pair", {0, 0, 10, 10})->AddComponent<ToggleSceneObject>();
    pair->activeObject.Reset(a);
    pair->inactiveObject.Reset(b);
    pair->SetActive(false);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_TRUE(b->ActiveSelf());
    pair->ToggleActive();
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_FALSE(b->ActiveSelf());
    // The _R form takes the opposite value: true here does what SetActive(false) does.
    pair->SetActive_R(true);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_TRUE(b->ActiveSelf());
    pair->singleMode = true;
    pair->ToggleActive();  // the other one is left alone
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_TRUE(b->ActiveSelf());

    Image* graphic = Panel(canvas, "Icon", {0, 0, 10, 10}, Color(0.2f, 0.4f, 0.6f, 1));
    auto* dim = graphic->GetGameObject()->AddComponent<ToggleOpacity>();
    dim->target.Reset(graphic);
    dim->SetOpacity(false);
    // Only the alpha drops, to 0.47; red, green and blue keep the graphic's own values.
    EXPECT_EQ(graphic->GetColor(), Color(0.2f, 0.4f, 0.6f, 0.47f));
    dim->SetOpacity(true);
    EXPECT_EQ(graphic->GetColor(), Color(0.2f, 0.4f, 0.6f, 1));

    // The pixel list must hold width x height entries, 4 x 3 = 12 here and 2 x 2 = 4 below.
    auto big = Sprite::Create("on", 4, 3, std::vector<uint32_t>(12, 0xFFFFFFFFu));
    auto small = Sprite::Create("off", 2, 2, std::vector<uint32_t>(4, 0xFFFFFFFFu));
    auto* swap = graphic->GetGameObject()->AddComponent<ToggleSprite>();
    swap->image.Reset(graphic);
    swap->activeImage = big;
    swap->inactiveImage = small;
    swap->SetSprite_R(true);
    EXPECT_EQ(graphic->GetSprite(), small);
    // With isChangeSizeToNativeSize off the rect stays 10 by 10 whatever the sprite's size; once
    // it is on, the 4 by 3 sprite resizes it.
    EXPECT_EQ(RectTransform::Of(graphic->GetGameObject())->SizeDelta(), glm::vec2(10.f));
    swap->isChangeSizeToNativeSize = true;
    swap->SetSprite(true);
    EXPECT_EQ(graphic->GetSprite(), big);
    EXPECT_EQ(RectTransform::Of(graphic->GetGameObject())->SizeDelta(), glm::vec2(4.f, 3.f));
}

// ---- facing the camera ----

TEST_F(UiTest, LabelsStandParallelToTheScreenOrTurnAboutTheVerticalOnly) {
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->SetTag(Camera::kMainCameraTag);
    auto* cam = camObject->AddComponent<Camera>();
    camObject->GetTransform()->SetPosition({0, 5, -10});
    camObject->GetTransform()->SetEulerAngles({25, 40, 0});

    auto* label = GameObject::Create("Label")->AddComponent<LookAtCamera>();
    label->cam.Reset(cam);
    label->rotationOffset = {0, 180, 0};
    // Gets no camera reference, unlike the label, so it has to find the one tagged as the main
    // camera.
    auto* bubble = GameObject::Create("Bubble")->AddComponent<LookAtMainCamera>();
    auto* sign = GameObject::Create("Sign")->AddComponent<LookAtCameraYAxisOnly>();
    GameObject* near = GameObject::Create("Near");
    // Only about 0.07 from the camera on the ground plane (0.05 in x and in z), too close for a
    // steady direction, so its yaw of 30 must stay. Turning to the camera would give 225.
    near->GetTransform()->SetPosition({0.05f, 0, -9.95f});
    near->GetTransform()->SetEulerAngles({0, 30, 0});
    near->AddComponent<LookAtCameraYAxisOnly>();
    engine.RunFrames(1);

    const glm::quat camRot = camObject->GetTransform()->Rotation();
    const glm::quat expected = camRot * glm::quat(glm::radians(glm::vec3(0, 180, 0)));
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(label->GetTransform()->Rotation(), expected)), 1.f, 1e-5f);
    EXPECT_NEAR(std::abs(glm::dot(bubble->GetTransform()->Rotation(), camRot)), 1.f, 1e-5f);
    // The sign at the origin faces the camera behind it: its forward is -z, without tilt.
    const glm::vec3 forward = sign->GetTransform()->Forward();
    EXPECT_NEAR(forward.x, 0.f, 1e-5f);
    EXPECT_NEAR(forward.y, 0.f, 1e-5f);
    EXPECT_NEAR(forward.z, -1.f, 1e-5f);
    EXPECT_NEAR(near->GetTransform()->EulerAngles().y, 30.f, 1e-3f);
}

// ---- the canvas on the main camera, web pages ----

TEST_F(UiTest, ACanvasTakesTheMainCameraAndItsOrderInLayer) {
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->SetTag(Camera::kMainCameraTag);
    auto* cam = camObject->AddComponent<Camera>();
    GameObject* world = GameObject::Create("WorldCanvas");
    // The finder reads its fields on waking: the camera and the order are checked with no frame
    // run, so both fields must be set before SetActive(true).
    world->SetActive(false);
    auto* c = world->AddComponent<Canvas>();
    auto* finder = world->AddComponent<FindMainCamera>();
    finder->SortingLayer = FindMainCamera::layers::UI;
    finder->OrderInLayer = 7;
    world->SetActive(true);
    EXPECT_EQ(finder->WorldCamera(), cam);
    EXPECT_EQ(c->SortingOrder(), 7);
    EXPECT_EQ(finder->SortingLayerName(), "UI");
}

TEST_F(UiTest, WebPagesGoToTheDevicesOpenerAndOtherSchemesAreRefused) {
    std::vector<std::string> opened;
    // Stands in for the device's opener and records each address it is given. A refused scheme
    // must return false and also never reach this list.
    auto previous = Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    auto* web = Box(canvas, "Links", {0, 0, 10, 10})->AddComponent<OpenWebView>();
    EXPECT_TRUE(web->OpenURL("https://example.com/terms"));
    EXPECT_TRUE(web->OpenView("https://example.com/faq"));
    EXPECT_FALSE(web->OpenURL("file:///etc/passwd"));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/terms", "https://example.com/faq"}));
    // The lambda refers to the local list, so the earlier opener has to be back before this test
    // returns.
    Application::SetUrlOpener(previous);
}

}  // namespace
