/*
 * Checks the popup that announces new foods: how many slots it shows for a list of ids and a list
 * of counts, and when it closes by itself. The tests open it through the popup manager, let the
 * engine run, and read its slots, texts and glow objects directly. Popup() finds it while it is on
 * the stack; after closing, popupSlotInstance() still reaches the hidden instance.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Services.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "platform/engine/GameObject.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/ProgressionPopups.h"
#include "progression/rewards/PopupGetFoodEvent.h"
#include "support/TestEngine.h"
#include "ui/PopupManager.h"

namespace {

// The popup service with this layer's popups on a headless engine.
class GetFoodPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        Data::StaticData::RecreateAllForTests();
        // This flag is static, so TearDown() has to put it back, or later tests in the same
        // process would inherit it.
        SaveNLoadManager::IsBlockLocalSave = true;
        engine = std::make_unique<testing_support::TestEngine>(
            std::make_unique<engine::HeadlessRenderer>(540, 960));
        // The service holds a pointer to a member of this fixture, so TearDown() unregisters it
        // before the member is destroyed.
        core::Services::Register<ui::IProgressionPopups>(&popups);
        manager = PopupManager::Instance();
    }
    void TearDown() override {
        core::Services::Unregister<ui::IProgressionPopups>(&popups);
        engine.reset();
        SaveNLoadManager::IsBlockLocalSave = false;
        Data::StaticData::RecreateAllForTests();
    }
    // The popup while it is on the stack.
    PopupGetFoodEvent* Popup() const { return manager->FindPopup<PopupGetFoodEvent>(); }
    // The one instance, shown or not.
    UIPopup* popupSlotInstance() const { return engine::FindObjectOfType<PopupGetFoodEvent>(true); }
    // The count text of each slot shown.
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        PopupGetFoodEvent* p = Popup();
        if (!p) return shown;
        // Slot and text are paired by index. An empty result can mean a popup off the stack or one
        // with no active slot, so the tests assert Popup() first.
        for (std::size_t i = 0; i < p->gameObjects.size(); ++i)
            if (p->gameObjects[i]->ActiveSelf()) shown.push_back(p->texts[i]->GetText());
        return shown;
    }

    std::unique_ptr<testing_support::TestEngine> engine;
    progression::ProgressionPopups popups;
    PopupManager* manager = nullptr;
};

// The popup is not closed between cases, so slots left from the case before must go away too:
// after three foods, three ids with the single count 5 leave one slot. Five foods stop at four
// slots.
TEST_F(GetFoodPopupTest, ShowsOneSlotPerFoodUpToTheShorterList) {
    struct Case {
        std::vector<std::string> ids;
        std::vector<int> counts;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {{"food_apple", "food_fish", "food_cake"}, {1, 2, 3}, {"x 1", "x 2", "x 3"}},
        {{"food_apple", "food_fish", "food_cake"}, {5}, {"x 5"}},
        {{"food_apple"}, {4, 7, 9}, {"x 4"}},
        {{"food_apple", "food_fish", "food_cake", "food_milk", "food_pizza"},
         {1, 1, 1, 1, 1},
         {"x 1", "x 1", "x 1", "x 1"}},
        {{}, {}, {}},
    };
    for (const auto& c : cases) {
        manager->ShowGetFoodEvent(c.ids, c.counts);
        ASSERT_NE(Popup(), nullptr);
        EXPECT_EQ(Shown(), c.shown) << c.ids.size() << " ids, " << c.counts.size() << " counts";
        EXPECT_FALSE(Popup()->button->GetGameObject()->ActiveSelf());
    }
}

// The first opening at 0 s would close at 2.0 s, but the second at 1.5 s moves that to 3.5 s. The
// popup is therefore still there at 2.5 s and gone at 3.6 s.
TEST_F(GetFoodPopupTest, ClosesTwoSecondsAfterItsLastSetup) {
    manager->ShowGetFoodEvent({"food_apple"}, {1});
    engine->RunFor(1.5);
    ASSERT_NE(Popup(), nullptr);
    // A second opening within the two seconds starts them again.
    manager->ShowGetFoodEvent({"food_fish", "food_cake"}, {2, 3});
    engine->RunFor(1.0);
    ASSERT_NE(Popup(), nullptr) << "the first opening's timer closed the second";
    EXPECT_EQ(Shown(), (std::vector<std::string>{"x 2", "x 3"}));
    engine->RunFor(1.1);
    EXPECT_EQ(Popup(), nullptr);
    // Off the stack the popup can still be found through the engine, inactive objects included,
    // which lets the test see that its glow was switched off.
    auto* hidden = dynamic_cast<PopupGetFoodEvent*>(popupSlotInstance());
    ASSERT_NE(hidden, nullptr);
    for (const auto& glow : hidden->rotateEffectObjects) EXPECT_FALSE(glow->ActiveSelf());
}

}  // namespace
