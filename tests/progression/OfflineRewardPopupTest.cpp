// The offline-reward popup in the running game: the plain claim, the claim multiplied after the video,
// the offer it shows on every setup, the start's entry popups in their order, and an open popup that
// grows while the app was away again.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "DailyFixture.h"
#include "core/data/PlayerData.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/daily/OfflineRewardManager.h"
#include "progression/daily/PopupAttendanceCheck.h"
#include "progression/daily/PopupOfflineReward.h"
#include "progression/rewards/RewardAdMultiplierArrow.h"
#include "ui/PopupManager.h"

namespace {

using namespace daily_test;
using engine::PlayerPrefs;

class OfflineRewardPopupTest : public DailyGameFixture {
protected:
    // Away for the given hours before this start.
    void AwayFor(double hours) {
        PlayerPrefs::SetString(OfflineRewardManager::LAST_LOGOUT_TIME_KEY,
                               engine::Clock::UtcNow().AddHours(-hours).ToRoundTripString());
    }
    static PopupOfflineReward* Popup() {
        auto* top = dynamic_cast<PopupOfflineReward*>(PopupManager::Instance()->TopPopup());
        return top;
    }
    static int Coins() { return Data::StaticData::Player().GetCoin(); }
    static std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text->GetText() : ""; }
};

// The start after four hours away opens the offer first and the attendance check after it.
TEST_F(OfflineRewardPopupTest, TheStartOffersTheOfflineRewardFirstThenTheAttendanceCheck) {
    AwayFor(5);
    EnterHome();
    PopupOfflineReward* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextOf(popup->rewardValueText), "40");
    EXPECT_EQ(TextOf(popup->rewardTimeText), "4H 00M");
    // The back key cannot close it.
    EXPECT_FALSE(PopupManager::Instance()->Pop(true));
    const int coins = Coins();
    popup->GetRewardButton->Press();
    engine.RunFrames(2);
    EXPECT_EQ(Coins(), coins + 40);
    EXPECT_EQ(PlayerPrefs::GetInt(OfflineRewardManager::RECEIVED_OFFLINE_REWARD_KEY), 0);
    EXPECT_NE(dynamic_cast<PopupAttendanceCheck*>(PopupManager::Instance()->TopPopup()), nullptr);
}

// The video claim pays the kept multiplier times the amount, once: from the press until the answer
// neither button pays, and a refused video leaves the offer open with both buttons usable.
TEST_F(OfflineRewardPopupTest, TheVideoClaimPaysTheMultipliedAmountOnce) {
    AwayFor(4);
    EnterHome();
    PopupOfflineReward* popup = Popup();
    ASSERT_NE(popup, nullptr);
    popup->RewardAdMultiplierArrowInstance->OnMultiplierChange.Invoke(3);
    EXPECT_EQ(TextOf(popup->multiplierValueText), "x3");
    EXPECT_EQ(TextOf(popup->multiplierRewardValueText), "120");
    const int coins = Coins();
    ads.hold = true;
    popup->AdGetRewardButton->Press();
    EXPECT_FALSE(popup->RewardAdMultiplierArrowInstance->IsUpdate);
    popup->GetRewardButton->Press();
    popup->AdGetRewardButton->Press();
    engine.RunFor(1.2);
    ASSERT_EQ(ads.pending.size(), 1u);
    EXPECT_EQ(ads.asked.back(), core::AdPlacement::OfflineReward);
    EXPECT_EQ(Coins(), coins);
    ads.Answer(false);
    engine.RunFrames(1);
    EXPECT_EQ(Coins(), coins);
    EXPECT_TRUE(popup->IsShown());
    EXPECT_TRUE(popup->GetRewardButton->Interactable());
    EXPECT_TRUE(popup->AdGetRewardButton->Interactable());
    popup->AdGetRewardButton->Press();
    engine.RunFor(1.2);
    ads.Answer(true);
    engine.RunFrames(1);
    EXPECT_EQ(Coins(), coins + 120);
    EXPECT_FALSE(popup->IsShown());
}

// Every setup writes the offer from the multiplier kept, so the texts always tell what will be paid.
TEST_F(OfflineRewardPopupTest, EverySetupWritesTheOfferFromTheKeptMultiplier) {
    AwayFor(4);
    EnterHome();
    PopupOfflineReward* popup = Popup();
    ASSERT_NE(popup, nullptr);
    popup->RewardAdMultiplierArrowInstance->OnMultiplierChange.Invoke(4);
    struct Case {
        int amount, hours;
        const char* multiplied;
    };
    for (const Case& c : {Case{10, 1, "40"}, Case{30, 3, "120"}, Case{40, 4, "160"}}) {
        popup->Setup(OfflineRewardSetting({}, c.amount, c.hours));
        EXPECT_EQ(TextOf(popup->multiplierValueText), "x4") << c.amount;
        EXPECT_EQ(TextOf(popup->multiplierRewardValueText), c.multiplied) << c.amount;
    }
    struct Other : Setting {};
    EXPECT_THROW(popup->Setup(Other{}), std::invalid_argument);
}

// Left open in the background for another hour, the offer grows when the app comes back.
TEST_F(OfflineRewardPopupTest, AnOpenOfferGrowsWhenTheAppComesBack) {
    AwayFor(2);
    EnterHome();
    PopupOfflineReward* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextOf(popup->rewardValueText), "20");
    OfflineRewardManager::Instance()->OnApplicationFocus(false);
    clock->Advance(TimeSpan::FromHours(1));
    OfflineRewardManager::Instance()->OnApplicationFocus(true);
    engine.RunFrames(1);
    EXPECT_EQ(Popup(), popup);
    EXPECT_EQ(TextOf(popup->rewardValueText), "30");
    EXPECT_EQ(TextOf(popup->rewardTimeText), "3H 00M");
}

}  // namespace
