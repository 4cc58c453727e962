// The daily missions in the running game: progress from care, the popup's rows and their order, the
// claims and the top bar's badge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DailyFixture.h"
#include "core/data/PlayerData.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "progression/daily/MissionItem.h"
#include "progression/daily/PopupDailyMission.h"
#include "support/TestInput.h"
#include "ui/MainViews.h"
#include "ui/PopupManager.h"
#include "ui/UIItem.h"
#include "ui/UIManager.h"

namespace {

using namespace daily_test;
using Data::MissionState;

class DailyMissionTest : public DailyGameFixture {
protected:
    static Data::MissionData& Missions() { return Data::StaticData::MissionData(); }
    static void SetState(const std::string& id, MissionState state) {
        Missions().DailyMissionData[id].State.SetValue(state);
    }
    static bool BadgeLit() {
        UIItem* button = UIManager::Instance()->TopViewInstance->DailyMission.Get();
        return button->GetImage("icon_new")->GetGameObject()->ActiveSelf();
    }
    PopupDailyMission* OpenPopup() {
        // The entry popups of the start are closed first: the top bar's button opens the missions.
        PopupManager::Instance()->CloseAll();
        testing_support::TestInput input(engine);
        EXPECT_TRUE(input.TapObject("DailyMission"));
        engine.RunFrames(2);
        return engine::FindObjectOfType<PopupDailyMission>();
    }
    static std::vector<std::string> Order(PopupDailyMission* popup) {
        std::vector<std::string> ids;
        for (const auto& item : popup->missionItems) ids.push_back(item->GetMission().key);
        return ids;
    }
    static engine::Button* ClaimButton(PopupDailyMission* popup, const std::string& id) {
        for (const auto& item : popup->missionItems)
            if (item->GetMission().key == id)
                return item->GetGameObject()->Find("MissionState")->GetComponent<engine::Button>();
        return nullptr;
    }
};

// The first row stays on top; then what can be claimed, what is under way and what was claimed, each
// kept in table order; a claim orders them again.
TEST_F(DailyMissionTest, ThePopupListsTheFirstRowThenClaimableThenUnderWayThenClaimed) {
    struct Case {
        const char* label;
        std::vector<std::pair<std::string, MissionState>> states;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {"a new day",
         {},
         {"DailyMissionAll", "DailyCarePlay", "DailyCareHungry", "DailyCareSleepy", "DailyCareClearness",
          "DailyClearPoop", "DailyPlayMinigames"}},
        {"mixed",
         {{"DailyCarePlay", MissionState::Rewarded},
          {"DailyClearPoop", MissionState::Full},
          {"DailyCareSleepy", MissionState::Full},
          {"DailyMissionAll", MissionState::Rewarded}},
         {"DailyMissionAll", "DailyCareSleepy", "DailyClearPoop", "DailyCareHungry", "DailyCareClearness",
          "DailyPlayMinigames", "DailyCarePlay"}},
    };
    EnterHome();
    for (const Case& c : cases) {
        for (auto& [id, info] : Missions().DailyMissionData) info.State.SetValue(MissionState::Progress);
        for (const auto& [id, state] : c.states) SetState(id, state);
        PopupDailyMission* popup = OpenPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Order(popup), c.order) << c.label;
        // The sibling order on screen is the list's.
        for (std::size_t i = 0; i < popup->missionItems.size(); ++i)
            EXPECT_EQ(popup->missionItems[i]->GetGameObject()->GetSiblingIndex(), static_cast<int>(i))
                << c.label;
        popup->Hide();
    }
}

// Petting fills the mission: it turns claimable, lights the badge and counts for the all-missions
// mission; the claim pays once, puts the badge out and moves the row down.
TEST_F(DailyMissionTest, PettingFillsTheMissionAndItsClaimPaysOnce) {
    EnterHome();
    EXPECT_FALSE(BadgeLit());
    const int goal = 20;
    for (int i = 0; i < goal; ++i) EXPECT_TRUE(Missions().IncrementMissionProgressCount("DailyCarePlay", 1));
    EXPECT_FALSE(Missions().IncrementMissionProgressCount("DailyCarePlay", 1));
    EXPECT_EQ(Missions().DailyMissionData["DailyCarePlay"].State.Value(), MissionState::Full);
    EXPECT_EQ(Missions().DailyMissionData["DailyMissionAll"].Count.Value(), 1);
    EXPECT_TRUE(BadgeLit());

    PopupDailyMission* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Order(popup)[1], "DailyCarePlay");
    const int coins = Data::StaticData::Player().GetCoin();
    engine::Button* claim = ClaimButton(popup, "DailyCarePlay");
    ASSERT_NE(claim, nullptr);
    EXPECT_TRUE(claim->Interactable());
    claim->Press();
    engine.RunFrames(2);
    EXPECT_EQ(Data::StaticData::Player().GetCoin(), coins + 100);
    EXPECT_EQ(Missions().DailyMissionData["DailyCarePlay"].State.Value(), MissionState::Rewarded);
    EXPECT_FALSE(claim->Interactable());
    claim->Press();
    engine.RunFrames(2);
    EXPECT_EQ(Data::StaticData::Player().GetCoin(), coins + 100);
    EXPECT_FALSE(BadgeLit());
    EXPECT_EQ(Order(popup).back(), "DailyCarePlay");
}

// The all-missions mission pays through the video: refused, it stays claimable; watched, it pays.
TEST_F(DailyMissionTest, AVideoMissionPaysOnlyAfterTheVideo) {
    EnterHome();
    SetState("DailyMissionAll", MissionState::Full);
    PopupDailyMission* popup = OpenPopup();
    const int gems = Data::StaticData::Player().GetGem();
    engine::Button* claim = ClaimButton(popup, "DailyMissionAll");
    ads.answer = false;
    claim->Press();
    engine.RunFrames(2);
    EXPECT_EQ(ads.asked.back(), core::AdPlacement::MissionReward);
    EXPECT_EQ(Data::StaticData::Player().GetGem(), gems);
    EXPECT_EQ(Missions().DailyMissionData["DailyMissionAll"].State.Value(), MissionState::Full);
    EXPECT_TRUE(claim->Interactable());
    ads.answer = true;
    claim->Press();
    engine.RunFrames(2);
    EXPECT_EQ(Data::StaticData::Player().GetGem(), gems + 10);
    EXPECT_EQ(Missions().DailyMissionData["DailyMissionAll"].State.Value(), MissionState::Rewarded);
}

// A mission left claimable from an earlier run lights the badge as the bars appear, though the record
// was loaded before the main UI existed.
TEST_F(DailyMissionTest, AClaimableMissionFromTheLastRunLightsTheBadgeAtStart) {
    SetState("DailyCareHungry", MissionState::Full);
    EnterHome();
    EXPECT_TRUE(BadgeLit());
}

// The bar shows the share of the goal reached; a goal of 0 is reached from the start.
TEST_F(DailyMissionTest, TheBarShowsTheShareOfTheGoalAndAGoalOfZeroIsFull) {
    EnterHome();
    PopupDailyMission* popup = OpenPopup();
    struct Case {
        int goal, count;
        float fill;
    };
    for (const Case& c : {Case{20, 0, 0.f}, Case{20, 5, 0.25f}, Case{3, 3, 1.f}, Case{0, 0, 1.f}}) {
        Mission mission;
        mission.key = "DailyCareHungry";
        mission.type = "CareHungry";
        mission.goalCount = c.goal;
        Missions().DailyMissionData["DailyCareHungry"].Count.SetValue(c.count);
        MissionItem* row = popup->missionItemPrefab(popup->missionContainer.Get());
        row->Setup(mission, {});
        auto* fill = row->GetGameObject()->Find("MissionProgressbar/Fill")->GetComponent<engine::Image>();
        EXPECT_FLOAT_EQ(fill->FillAmount(), c.fill) << c.goal << " " << c.count;
        engine::DestroyImmediate(row->GetGameObject());
    }
}

}  // namespace
