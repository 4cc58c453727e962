#include <gtest/gtest.h>

#include <string>

#include "ScreenshotFixture.h"
#include "core/ExtendClass.h"
#include "core/data/PlayerData.h"
#include "core/data/StaticData.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "progression/rewards/PopupGetFoodEvent.h"
#include "progression/rewards/PopupLevelUpEvent.h"
#include "progression/rewards/PopupPlayerLevel.h"
#include "ui/MainViews.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"
#include "ui/UITextureLoader.h"

namespace {

// Renders the reward popups over the home into screenshots/ of the build folder, in English, Japanese
// and Arabic, for a person to look at: the level-up popup with coin, gem and food rows, the player-level
// list at level 7, the get-food popup with three foods and the top bar's counters mid-count.
class RewardsScreenshotTest : public screenshots::ScreenshotTest {
protected:
    RewardsScreenshotTest() : ScreenshotTest("rewards") {}
    void SetUp() override {
        LoadIngameAfterTheFirstRun();
        UITextureLoader::Instance()->StartProcess();
        ASSERT_TRUE(engine->RunUntil([] { return UITextureLoader::Instance()->isLoaded; }, 2000));
        // A player at level 1 of the shipped table, with nothing pending.
        auto& player = Data::StaticData::Player();
        player.settledLevel = 1;
        player.level.SetValue(1);
        player.exp.SetValue(0);
        player.OnLoaded();
        popups = PopupManager::Instance();
    }
    void ExpectTextsShown(engine::GameObject* root) {
        for (auto* text : root->GetComponentsInChildren<engine::Text>(false))
            if (!text->GetText().empty()) ExpectShown(text);
    }

    PopupManager* popups = nullptr;
};

TEST_P(RewardsScreenshotTest, TheLevelUpPopupTheLevelListTheFoodsReceivedAndTheCounters) {
    auto& player = Data::StaticData::Player();
    // Two levels at once; the first taken, the second (coins, gems and a carrot) shows in its place.
    player.AddExp(80 + 125);
    engine->RunFrames(1);
    auto* levelUp = popups->FindPopup<PopupLevelUpEvent>();
    ASSERT_NE(levelUp, nullptr);
    levelUp->OnClickGet();
    engine->RunFor(3.5);
    ASSERT_EQ(levelUp->Level(), 3);
    ASSERT_EQ(levelUp->RewardRows().size(), 3u);
    Shoot("levelup");
    ExpectTextsShown(levelUp->GetGameObject());
    levelUp->Hide();

    player.settledLevel = 7;
    player.level.SetValue(7);
    player.exp.SetValue(player.GetNeedExp() / 2);
    popups->ShowPlayerLevel();
    auto* list = popups->FindPopup<PopupPlayerLevel>();
    ASSERT_NE(list, nullptr);
    Shoot("playerlevel");
    EXPECT_EQ(list->character->GetGameObject()->Parent(), list->Items()[6]->GetGameObject());
    ExpectShown(list->character->GetGameObject());
    ExpectShown(list->levelInfo->GetText("level"));
    ExpectShown(list->Items()[6]->GetText("level"));
    list->Hide();

    popups->ShowGetFoodEvent({"food_apple", "food_fish", "food_cake"}, {1, 2, 3});
    auto* foods = popups->FindPopup<PopupGetFoodEvent>();
    ASSERT_NE(foods, nullptr);
    Shoot("getfood");
    ExpectTextsShown(foods->GetGameObject());
    engine->RunFor(2.);
    ASSERT_EQ(popups->FindPopup<PopupGetFoodEvent>(), nullptr);

    // Half-way through their count.
    const int coins = player.GetCoin(), gems = player.GetGem();
    player.AddCoin(1500);
    player.AddGem(25);
    engine->RunFor(0.5);
    Shoot("counters", 0.);
    auto* top = UIManager::Instance()->TopViewInstance.Get();
    ASSERT_NE(top, nullptr);
    const std::string shownCoins = top->Coin->GetText("value")->GetText();
    EXPECT_NE(shownCoins, ExtendClass::ToNumber(coins));
    EXPECT_NE(shownCoins, ExtendClass::ToNumber(coins + 1500));
    EXPECT_NE(top->Gem->GetText("value")->GetText(), ExtendClass::ToNumber(gems + 25));
}

INSTANTIATE_TEST_SUITE_P(Languages, RewardsScreenshotTest, screenshots::AllLanguages());

}  // namespace
