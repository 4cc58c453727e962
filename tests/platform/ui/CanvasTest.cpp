/*
 * Checks how canvases are sized, scaled and ordered, how nested canvas groups combine, and how an
 * image limits its fill amount. Most tests build a small hierarchy, change one setting at a time
 * and read the derived value back directly, without running a frame in between. Two need no
 * engine: the scale formula is a static function, and the fill test uses an image that belongs to
 * no object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

class CanvasTest : public ::testing::Test {
protected:
    // The screen size is static state, so it is reset on both sides of a test: a size set by one
    // test must not reach the next. The engine member already exists here and outlives TearDown.
    void SetUp() override { Screen::Reset(); }
    void TearDown() override { Screen::Reset(); }
    TestEngine engine;
};

// The two ratios are averaged as logarithms. For 2160x1920 at match 0.5 the width ratio is 2 and
// the height ratio 1, so the logs to base 2 are 1 and 0, their mean is 0.5 and the factor is
// 2^0.5, about 1.414. A plain average would give 1.5. Doubling one side and halving the other
// therefore cancel out.
TEST(CanvasScalerTest, BlendsWidthAndHeightRatiosInLogSpace) {
    struct Case {
        float w, h, match, expected;
    } cases[] = {
        {1080, 1920, 0.f, 1.f},
        {540, 960, 0.f, 0.5f},
        {540, 960, 1.f, 0.5f},
        {2160, 1920, 0.f, 2.f},
        {2160, 1920, 1.f, 1.f},
        {2160, 1920, 0.5f, std::sqrt(2.f)},
        {720, 1920, 0.5f, std::sqrt(2.f / 3.f)},
        {0, 960, 0.f, 1.f},  // a screen that is not there yet scales nothing
    };
    for (const auto& c : cases)
        EXPECT_NEAR(CanvasScaler::ComputeScaleFactor({c.w, c.h}, {1080, 1920}, c.match), c.expected, 1e-4f)
            << c.w << "x" << c.h << " match " << c.match;
}

TEST_F(CanvasTest, RootRectIsTheScreenDividedByTheScaleFactor) {
    Screen::SetSize(540, 960);
    auto* plain = GameObject::Create("Plain");
    Canvas* plainCanvas = plain->AddComponent<Canvas>();
    auto* scaled = GameObject::Create("Scaled");
    Canvas* scaledCanvas = scaled->AddComponent<Canvas>();
    auto* scaler = scaled->AddComponent<CanvasScaler>();
    // Match 1 goes by height alone: 960 / 1920 = 0.5, so the root rect is 540 / 0.5 = 1080 by 960
    // / 0.5 = 1920.
    scaler->SetMatchWidthOrHeight(1.f);

    EXPECT_EQ(RectTransform::Of(plain)->Size(), glm::vec2(540, 960));
    EXPECT_EQ(RectTransform::Of(scaled)->Size(), glm::vec2(1080, 1920));
    plainCanvas->SetScaleFactor(2.f);
    EXPECT_EQ(RectTransform::Of(plain)->Size(), glm::vec2(270, 480));

    // A nested canvas takes its root's scale and is laid out like any child.
    auto* inner = GameObject::Create("Inner", scaled);
    Canvas* innerCanvas = inner->AddComponent<Canvas>();
    RectTransform::Of(inner)->SetSizeDelta({300, 200});
    EXPECT_FALSE(innerCanvas->IsRootCanvas());
    EXPECT_FLOAT_EQ(innerCanvas->ScaleFactor(), scaledCanvas->ScaleFactor());
    EXPECT_EQ(RectTransform::Of(inner)->Size(), glm::vec2(300, 200));
}

TEST_F(CanvasTest, DrawOrderIsSortingOrderThenHierarchy) {
    auto make = [](const char* name, int order, GameObject* parent = nullptr) {
        auto* g = GameObject::Create(name, parent);
        g->AddComponent<Canvas>()->SetSortingOrder(order);
        return g;
    };
    auto* top = make("Top", 10);
    auto* first = make("First", 0);
    auto* second = make("Second", 0);
    auto* hidden = make("Hidden", 5);
    hidden->SetActive(false);
    auto* off = make("Off", 5);
    off->GetComponent<Canvas>()->SetEnabled(false);
    // Has no canvas of its own, so the canvas under it still counts as a root.
    auto* holder = GameObject::Create("Holder");
    auto* underPlain = make("UnderPlain", -1, holder);
    make("Nested", 99, second);  // draws inside Second, not as a canvas of its own

    std::vector<GameObject*> order;
    for (Canvas* c : Canvas::RootCanvasesInDrawOrder()) order.push_back(c->GetGameObject());
    // Top is created first yet comes last, because its order of 10 is the highest. First and
    // Second tie at 0 and keep their hierarchy order. The inactive and the disabled canvas would
    // both have stood between Second and Top.
    EXPECT_EQ(order, (std::vector<GameObject*>{underPlain, first, second, top}));
}

TEST_F(CanvasTest, NestedGroupsMultiplyAlphaUntilOneIgnoresItsParents) {
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B", a);
    auto* c = GameObject::Create("C", b);
    auto* d = GameObject::Create("D", c);
    auto* ga = a->AddComponent<CanvasGroup>();
    auto* gb = b->AddComponent<CanvasGroup>();
    ga->SetAlpha(0.5f);
    gb->SetAlpha(0.5f);
    // D has no group itself; the value is the product of the groups above it, 0.5 * 0.5.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(d), 0.25f);

    auto* gc = c->AddComponent<CanvasGroup>();
    gc->SetAlpha(0.8f);
    gc->SetIgnoreParentGroups(true);
    // The walk up from D takes C's own 0.8 and stops there. B lies above C, so its result does not
    // change.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(d), 0.8f);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(b), 0.25f);

    // Both its alpha and its ignore flag drop out. If only the flag did, D would get 0.8 * 0.25 =
    // 0.2.
    gc->SetEnabled(false);  // a disabled group has no effect
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(d), 0.25f);

    gb->SetAlpha(7.f);
    EXPECT_FLOAT_EQ(gb->Alpha(), 1.f);
}

TEST_F(CanvasTest, InteractionNeedsEveryGroupUpTheChain) {
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B", a);
    auto* ga = a->AddComponent<CanvasGroup>();
    auto* gb = b->AddComponent<CanvasGroup>();
    EXPECT_TRUE(CanvasGroup::IsInteractable(b));
    ga->SetInteractable(false);
    ga->SetBlocksRaycasts(false);
    EXPECT_FALSE(CanvasGroup::IsInteractable(b));
    EXPECT_FALSE(CanvasGroup::IsBlockingRaycasts(b));
    // From here only B's own flags count for B, and those were never switched off.
    gb->SetIgnoreParentGroups(true);
    EXPECT_TRUE(CanvasGroup::IsInteractable(b));
    EXPECT_TRUE(CanvasGroup::IsBlockingRaycasts(b));
}

TEST_F(CanvasTest, GraphicsAndCanvasesGetARectTransform) {
    auto* g = GameObject::Create("Icon");
    auto* image = g->AddComponent<Image>();
    ASSERT_NE(RectTransform::Of(g), nullptr);
    EXPECT_EQ(image->GetRectTransform(), RectTransform::Of(g));
    EXPECT_EQ(g->GetComponents<Transform>().size(), 1u);
    engine.RunFrames(2);  // the replaced transform must not linger in the frame loop
}

// NaN needs care of its own: it compares false with both bounds, so a plain clamp would let it
// through.
TEST(ImageTest, FillAmountIsClampedToZeroToOne) {
    struct Case {
        float in, out;
    } cases[] = {{-0.5f, 0.f}, {0.f, 0.f}, {0.4f, 0.4f},
                 {1.f, 1.f},   {3.f, 1.f}, {std::numeric_limits<float>::quiet_NaN(), 0.f}};
    Image image;
    for (const auto& c : cases) {
        image.SetFillAmount(c.in);
        EXPECT_FLOAT_EQ(image.FillAmount(), c.out) << c.in;
    }
}

}  // namespace
