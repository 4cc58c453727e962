/*
 * Tests a slider from both ends: values set in code, and values derived from a pointer on its
 * 400-pixel track. The value passes through rounding and clamping, then shows up in the anchors of
 * the fill and handle and in the recorded notifications.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestFixture.h"
#include "platform/ui/Slider.h"

using namespace engine;

namespace {

// A 400-wide slider at x 100..500 with a fill area and a handle area spanning it.
class SliderTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto* root = Panel(canvas, "Slider", {100, 100, 400, 40})->GetGameObject();
        slider = root->AddComponent<Slider>();
        auto* fillArea = Box(root, "Fill Area", {0, 0, 400, 40});
        fill = Panel(fillArea, "Fill", {0, 0, 0, 0})->GetRectTransform();
        // With no size delta the fill's width is just its anchor span, so moving the right anchor
        // is enough to resize it.
        fill->SetSizeDelta({0, 0});
        auto* handleArea = Box(root, "Handle Area", {0, 0, 400, 40});
        handle = Panel(handleArea, "Handle", {0, 0, 20, 40})->GetRectTransform();
        // A centred pivot with no offset puts the middle of the handle on its anchor.
        handle->SetPivot({0.5f, 0.5f});
        handle->SetAnchoredPosition({0, 0});
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
        slider->onValueChanged().AddListener([this](float v) { changes.push_back(v); });
    }
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> changes;
};

TEST_F(SliderTest, WholeNumbersRoundAndClampAndNotifyOnlyOnChange) {
    slider->SetMinValue(0);
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    // Drops anything recorded while the range was being set up, so the list below holds only the
    // cases.
    changes.clear();
    struct Case {
        float set, expected;
    } cases[] = {{3.4f, 3}, {3.6f, 4}, {4.2f, 4}, {-5, 0}, {99, 10}, {NAN, 0}};
    for (const auto& c : cases) {
        slider->SetValue(c.set);
        EXPECT_EQ(slider->Value(), c.expected) << c.set;
    }
    EXPECT_EQ(changes, (std::vector<float>{3, 4, 0, 10, 0})) << "4.2 rounds to the value it had";
    slider->SetValueWithoutNotify(7);
    EXPECT_EQ(changes.size(), 5u);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.7f);
}

TEST_F(SliderTest, PressAndDragSetTheValueFromThePointerAndMoveFillAndHandle) {
    slider->SetMinValue(0);
    slider->SetMaxValue(100);
    // (200 - 100) / 400 is 0.25, which on a range of 0 to 100 gives 25.
    input.Press({200, 120});  // a quarter along
    EXPECT_NEAR(slider->Value(), 25, 1e-3);
    EXPECT_NEAR(fill->AnchorMax().x, 0.25f, 1e-5f);
    EXPECT_NEAR(handle->AnchorMin().x, 0.25f, 1e-5f);
    input.MoveTo({400, 120});
    input.MoveTo({600, 120});  // past the end stays at the maximum
    input.Release({600, 120});
    EXPECT_EQ(slider->Value(), 100);
    // The track ends at 100 + 400 = 500, where the handle's centre stays although the pointer went
    // on to 600.
    EXPECT_NEAR(testing_support::TestInput::CenterOf(handle->GetGameObject()).x, 500, 0.5f);
}

}  // namespace
