/*
 * Checks how the drag threshold is derived from the screen's dpi and when it is recomputed. The
 * dpi is global state, so TearDown resets it.
 */
#include "core/input/CustomDragThresholdEvents.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

class CustomDragThresholdEventsTest : public ::testing::Test {
protected:
    void TearDown() override { Screen::Reset(); }
    testing_support::TestEngine engine;
};

TEST_F(CustomDragThresholdEventsTest, TheThresholdIsHalfACentimetreInWholePixels) {
    struct Case {
        float dpi;
        int pixels;
    };
    // Half a centimetre is dpi / 2.54 / 2 with the fraction dropped: 320 gives 62.99 and so 62,
    // 480 gives 94.49 and so 94.
    for (const Case& c : {Case{320.f, 62}, Case{96.f, 18}, Case{480.f, 94}}) {
        SCOPED_TRACE(c.dpi);
        Screen::SetDpi(c.dpi);
        GameObject* g = GameObject::Create("EventSystem");
        auto* events = g->AddComponent<CustomDragThresholdEvents>();
        EXPECT_EQ(events->PixelDragThreshold(), c.pixels);
        EXPECT_EQ(EventSystem::Current(), events);
        DestroyImmediate(g);
    }
}

TEST_F(CustomDragThresholdEventsTest, ItFollowsTheScreenWhenEnabledOrAskedAgain) {
    Screen::SetDpi(320.f);
    auto* events = GameObject::Create("EventSystem")->AddComponent<CustomDragThresholdEvents>();
    Screen::SetDpi(160.f);
    // Changing the dpi alone leaves the stored threshold as it was; only SetDragThreshold or
    // enabling the component reads the screen again.
    EXPECT_EQ(events->PixelDragThreshold(), 62);
    events->SetDragThreshold();
    EXPECT_EQ(events->PixelDragThreshold(), 31);
    Screen::SetDpi(480.f);
    events->SetEnabled(false);
    EXPECT_EQ(events->PixelDragThreshold(), 31);
    events->SetEnabled(true);
    EXPECT_EQ(events->PixelDragThreshold(), 94);
}

}  // namespace
