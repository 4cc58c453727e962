// The daily screens as a player sees them, written into screenshots/ of the build folder in English,
// Japanese and Arabic: the gift box and a coin bag in the living room, the attendance week with days
// claimed, current and locked, and the daily missions in their order.
#include <gtest/gtest.h>

#include <string>

#include "ScreenshotFixture.h"
#include "core/data/AdRewardData.h"
#include "core/data/AttendanceCheckData.h"
#include "core/data/MissionData.h"
#include "core/data/StaticData.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/daily/AttendanceListItem.h"
#include "progression/daily/MissionItem.h"
#include "progression/daily/OfflineRewardManager.h"
#include "progression/daily/PopupAttendanceCheck.h"
#include "progression/daily/PopupDailyMission.h"
#include "progression/daily/PopupOfflineReward.h"
#include "progression/daily/RewardPackController.h"
#include "progression/daily/RewardPackObject.h"
#include "progression/rewards/RewardAdMultiplierArrow.h"
#include "support/TestEngine.h"
#include "ui/PopupManager.h"

namespace {

using Data::MissionState;

// Brings the running game into a known daily state, opens the screen in question, takes a picture
// and checks that its important parts are shown. Each test goes through StartGame, FinishTutorial
// and StartHome in that order. Records are then written straight into the static data before the
// popup opens, except the attendance, which is set before StartHome so that the start works from
// it. The suite is parameterised, so each test runs once per language.
class DailyScreenshotTest : public screenshots::ScreenshotTest {
protected:
    DailyScreenshotTest() : ScreenshotTest("daily") {}
    void StartHome() {
        LoadIngameThroughTheGameManager({}, dir.Path());
        engine->RunFor(1.2);  // the first pack comes out
    }
    // Needs the controller in the scene, so it is called after StartHome. The object comes back
    // whether or not it is active; the tests check that themselves.
    static engine::GameObject* Pack(RewardPackType type) {
        return engine::FindObjectOfType<RewardPackController>()->rewardPackObjsDict[type].Get();
    }
    // Empty texts are skipped, as they have nothing to show. A root without any text passes
    // without a check, and the root must not be null.
    void ExpectTextsShown(engine::GameObject* root) {
        for (engine::Text* text : root->GetComponentsInChildren<engine::Text>())
            if (!text->GetText().empty()) ExpectShown(text);
    }

    testing_support::TempDir dir;
};

TEST_P(DailyScreenshotTest, TheGiftBoxAndACoinBagInTheLivingRoom) {
    StartGame();
    FinishTutorial();
    StartHome();
    engine::GameObject* box = Pack(RewardPackType::GiftBox);
    ASSERT_TRUE(box->ActiveInHierarchy());
    Shoot("giftbox", 2.0);
    ExpectShown(box);

    // The next kind, a coin bag with its bubble.
    box->SetActive(false);
    // The box is hidden and the kind changed before time runs on, so that the controller brings
    // out the bag, given the same 1.2 seconds as the first pack.
    Data::StaticData::AdRewardData().CurRewardPackType = RewardPackType::CoinPack;
    engine->RunFor(1.2);
    engine::GameObject* bag = Pack(RewardPackType::CoinPack);
    ASSERT_TRUE(bag->ActiveInHierarchy());
    Shoot("coinbag");
    ExpectShown(bag);
    // The bubble is an object of its own, so seeing the bag does not prove that it is shown.
    ExpectShown(bag->GetComponent<RewardPackObject>()->talkObj.Get());
    EXPECT_FALSE(bag->GetComponent<RewardPackObject>()->rewardText->GetText().empty());
}

TEST_P(DailyScreenshotTest, TheAttendanceWeekWithDaysClaimedCurrentAndLocked) {
    StartGame();
    FinishTutorial();
    auto& attendance = Data::StaticData::AttendanceCheck();
    // Must be set before StartHome, where the daily check advances the attendance: with days 1 to
    // 3 claimed, the current day becomes 4. An empty record would give day 1.
    attendance.isRewardedDataDic = {{1, true}, {2, true}, {3, true}};
    StartHome();
    ASSERT_EQ(attendance.CurrentDay.Value(), 4);
    PopupManager::Instance()->CloseAll();
    // The cast gives null if something other than the attendance popup comes back, and the assert
    // then ends the test before the list is read.
    auto* popup = dynamic_cast<PopupAttendanceCheck*>(PopupManager::Instance()->ShowAttendanceCheck());
    ASSERT_NE(popup, nullptr);
    Shoot("attendance");
    // The list counts from 0: item 0 is day 1, claimed; item 3 is day 4, the current one; item 6
    // is day 7, still locked.
    ExpectShown(popup->ListItems[0]->rewardedObj.Get());
    ExpectShown(popup->ListItems[3]->highlightObj.Get());
    ExpectShown(popup->ListItems[6]->lockIconObj.Get());
    // A claimed day's rewards lie under its check; the others are read in full.
    for (std::size_t i = 3; i < popup->ListItems.size(); ++i)
        ExpectTextsShown(popup->ListItems[i]->GetGameObject());
    ExpectTextsShown(popup->GetGameObject()->Find("Panel/Header"));
    ExpectTextsShown(popup->ButtonGetReward->GetGameObject());
}

TEST_P(DailyScreenshotTest, TheDailyMissionsInTheirOrder) {
    StartGame();
    FinishTutorial();
    StartHome();
    auto& missions = Data::StaticData::MissionData();
    missions.OnLoaded();
    // SetValue bypasses the progress counting, so count and state have to be made to agree by
    // hand: 20 plays are a full goal, here already claimed, and 3 feedings are a full goal not yet
    // claimed.
    missions.DailyMissionData["DailyCarePlay"].Count.SetValue(20);
    missions.DailyMissionData["DailyCarePlay"].State.SetValue(MissionState::Rewarded);
    missions.DailyMissionData["DailyCareHungry"].Count.SetValue(3);
    missions.DailyMissionData["DailyCareHungry"].State.SetValue(MissionState::Full);
    missions.DailyMissionData["DailyClearPoop"].Count.SetValue(2);
    // Two, for the two missions filled above; in play, each filled mission adds one here.
    missions.DailyMissionData["DailyMissionAll"].Count.SetValue(2);
    PopupManager::Instance()->CloseAll();
    PopupManager::Instance()->ShowDailyMission();
    auto* popup = engine::FindObjectOfType<PopupDailyMission>();
    ASSERT_NE(popup, nullptr);
    Shoot("missions");
    // With at least three rows, the first, the second and the last are different rows in the
    // checks below.
    ASSERT_GE(popup->missionItems.size(), 3u);
    // The all-missions row keeps the top, so the claimable mission comes at index 1 and the
    // claimed one goes to the end.
    EXPECT_EQ(popup->missionItems[1]->GetMission().key, "DailyCareHungry");
    EXPECT_EQ(popup->missionItems.back()->GetMission().key, "DailyCarePlay");
    ExpectTextsShown(popup->missionItems[0]->GetGameObject());
    ExpectTextsShown(popup->missionItems[1]->GetGameObject());
}

TEST_P(DailyScreenshotTest, TheOfflineRewardWithItsHoursAndTheArrow) {
    StartGame();
    FinishTutorial();
    StartHome();
    PopupManager::Instance()->CloseAll();
    // Back after three hours: the offer opens as a regained focus opens it.
    engine::PlayerPrefs::SetString(OfflineRewardManager::LAST_LOGOUT_TIME_KEY,
                                   engine::Clock::UtcNow().AddHours(-3.5).ToRoundTripString());
    // The logout time has to be stored before this call, since the offer depends on the time away.
    OfflineRewardManager::Instance()->OnApplicationFocus(true);
    // If no offer opened, the top popup is another one or none, and the cast gives null.
    auto* popup = dynamic_cast<PopupOfflineReward*>(PopupManager::Instance()->TopPopup());
    ASSERT_NE(popup, nullptr);
    Shoot("offline", 1.0);
    ExpectShown(popup->RewardAdMultiplierArrowInstance->GetGameObject());
    ExpectShown(popup->rewardTimeFillImage->GetGameObject());
    ExpectTextsShown(popup->GetGameObject());
}

// The TEST_P bodies above run only through this line, once for each language in the list.
INSTANTIATE_TEST_SUITE_P(Languages, DailyScreenshotTest, screenshots::AllLanguages());

}  // namespace
