/*
 * Changes the player's coin and gem amounts, runs the engine forward and reads back the text a
 * counter shows. One test follows the two counters of the top bar through a count and through
 * being hidden. The other builds a counter by hand with no money type, to see that it stays at
 * zero and reports the error once.
 */
#include <gtest/gtest.h>

#include "MainUiFixture.h"
#include "core/Logger.h"
#include "core/data/PlayerData.h"
#include "core/data/StaticData.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/MainViews.h"
#include "ui/MoneyUIInitializer.h"
#include "ui/PopupLook.h"
#include "ui/UIItem.h"

namespace {

class MoneyCounterTest : public ui_test::MainUiFixture {
protected:
    static std::string Shown(UIItem* item) { return item->GetText("value")->GetText(); }
    TopView* Top() const { return manager->TopViewInstance.Get(); }
};

TEST_F(MoneyCounterTest, TheTopBarCountersCountToTheNewAmountWithinASecond) {
    auto& player = Data::StaticData::Player();
    player.SetCoin(2000);
    player.SetGem(60);
    engine->RunFor(1.1);
    ASSERT_EQ(Shown(Top()->Coin.Get()), "2,000");
    player.AddCoin(150);
    player.AddGem(-10);
    // Half a second in, the text must be neither 2,000 nor 2,150, which proves a count under way
    // rather than a jump; at 1.05 s it has to have arrived.
    engine->RunFor(0.5);
    EXPECT_NE(Shown(Top()->Coin.Get()), "2,000");
    EXPECT_NE(Shown(Top()->Coin.Get()), "2,150");
    engine->RunFor(0.55);
    EXPECT_EQ(Shown(Top()->Coin.Get()), "2,150");
    EXPECT_EQ(Shown(Top()->Gem.Get()), "50");

    // A counter that is not shown takes the new amount at once, and shows it when it is shown again.
    Top()->Gem->GetGameObject()->SetActive(false);
    player.AddGem(25);
    Top()->Gem->GetGameObject()->SetActive(true);
    // One frame is too short for a count from 50, so 75 here means the amount was taken while
    // hidden.
    engine->RunFrames(1);
    EXPECT_EQ(Shown(Top()->Gem.Get()), "75");
}

TEST_F(MoneyCounterTest, ACounterOfNoMoneyTypeShowsNothingAndSaysSo) {
    auto* go = PopupLook::Node("Counter", Top()->GetGameObject());
    auto* item = go->AddComponent<UIItem>();
    auto* valueGo = PopupLook::Node("value", go);
    item->texts["value"].Reset(PopupLook::Label(valueGo, "Label", "", 40, PopupLook::kBrown));
    auto* counter = go->AddComponent<MoneyUIInitializer>();
    counter->moneyType = Data::MoneyType::None;
    CustomLogger::Logger::EnableLogs = true;
    engine::ScopedLogCapture log;
    EXPECT_EQ(counter->Init(), counter);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "None is not defined"));
    EXPECT_EQ(Shown(item), "0");
    Data::StaticData::Player().AddCoin(10);
    engine->RunFor(1.1);
    EXPECT_EQ(Shown(item), "0");
    // A second call does nothing.
    log.Clear();
    // The log was emptied first, so an error found now could come only from this call.
    counter->Init();
    EXPECT_FALSE(log.Contains(engine::LogType::Error, "is not defined"));
}

}  // namespace
