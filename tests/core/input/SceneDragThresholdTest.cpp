/*
 * Checks that a pointer has to travel half a centimetre before a press turns into a drag, and that
 * this holds in the scenes the game registers. One test loads four scenes by name and asks the
 * current event system for its threshold; the other builds a button inside a draggable list and
 * counts which of the two reacts. Both rely on the screen density set by the fixture and on the
 * scenes being registered before one is loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/boot/Scenes.h"
#include "core/input/CustomDragThresholdEvents.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "support/TestEngine.h"
#include "support/TestInput.h"
#include "support/UiBox.h"

using namespace engine;

namespace {

// A list that scrolls by dragging, like the food carousel around its buttons.
class DragLog : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    TIBBELOT_CLONEABLE(DragLog)
    explicit DragLog(int* begun = nullptr) : begun_(begun) {}
    // A copy shares the pointer, so a clone counts into the same integer as its source.
    DragLog(const DragLog&) = default;
    void OnBeginDrag(PointerEventData&) override { ++*begun_; }
    void OnDrag(PointerEventData&) override {}
    void OnEndDrag(PointerEventData&) override {}

private:
    // Not owned: it must be set before a drag begins and stay valid as long as the component can
    // receive one.
    int* begun_;
};

class SceneDragThresholdTest : public ::testing::Test {
protected:
    SceneDragThresholdTest() : input(engine) {}
    // 0.5 / 2.54 x 320 is 62.99, and the fraction is dropped.
    void SetUp() override { Screen::SetDpi(320.f); }  // half a centimetre is 62 pixels
    void TearDown() override { Screen::Reset(); }
    testing_support::TestEngine engine;
    testing_support::TestInput input;
};

TEST_F(SceneDragThresholdTest, EverySceneDispatchesWithTheHalfCentimetreThreshold) {
    boot::RegisterScenes();
    for (const char* scene : {"Ingame", "CollectiblesLand", "Bootstrap", "Title"}) {
        SCOPED_TRACE(scene);
        SceneManager::LoadScene(scene);
        auto* events = dynamic_cast<CustomDragThresholdEvents*>(EventSystem::Current());
        ASSERT_NE(events, nullptr);
        // The dispatcher has to belong to the scene just loaded, not to one left from the previous
        // round.
        EXPECT_EQ(events->GetGameObject()->GetScene(), SceneManager::GetActiveScene());
        EXPECT_EQ(events->PixelDragThreshold(), 62);
    }
}

TEST_F(SceneDragThresholdTest, APressMovingLessThanTheThresholdStaysATapAndMoreBecomesADrag) {
    boot::RegisterScenes();
    SceneManager::LoadScene("Ingame");
    struct Case {
        float distance;
        int clicks, drags;
    };
    // 61 is the last whole pixel below the threshold of 62. In each case just one of the two
    // counts is 1, so a drag also cancels the click.
    for (const Case& c : {Case{40.f, 1, 0}, Case{61.f, 1, 0}, Case{80.f, 0, 1}}) {
        SCOPED_TRACE(c.distance);
        auto* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        int clicks = 0, drags = 0;
        auto* list = testing_support::UiBox(canvas, "List", {0, 0, 540, 960});
        list->AddComponent<Image>();
        list->AddComponent<DragLog>(&drags);
        auto* item = testing_support::UiBox(list, "Item", {100, 100, 300, 200});
        item->AddComponent<Image>();
        item->AddComponent<Button>()->onClick().AddListener([&clicks] { ++clicks; });
        input.Drag({150, 150}, {150, 150 + c.distance}, 4);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(drags, c.drags);
        // The components point at counters local to this round, so they go before those end.
        DestroyImmediate(canvas);
    }
}

}  // namespace
