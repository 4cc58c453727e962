#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Services.h"
#include "core/localization/Extend.h"
#include "core/services/IAds.h"
#include "core/services/IGenericPopups.h"
#include "platform/device/Settings.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Input.h"
#include "platform/sdk/MobileAds.h"
#include "services/ads/AdManager.h"
#include "services/ads/GoogleAdMobController.h"
#include "services/ads/SafeAreaForBanner.h"
#include "support/TestEngine.h"
#include "support/TestInput.h"

using Advertisement::AdManager;
using Advertisement::AdResult;
using Advertisement::EmptyAdResult;
using Advertisement::Keys::AdKeys;
using Advertisement::Keys::IAdKey;
using engine::ads::RewardedAd;
using testing_support::TestEngine;

namespace {

// Only toasts are recorded. The other calls do nothing, so a test can't tell from this log whether
// a dialog or a loading popup was asked for.
struct ToastLog : core::IGenericPopups {
    std::vector<std::string> toasts;
    void ShowYes(core::YesSetting) override {}
    void ShowLoading(const core::LoadingSetting&) override {}
    void CloseLoading() override {}
    void ShowToast(const std::string& message, bool, UIAudioType, bool) override {
        toasts.push_back(message);
    }
};

class AdManagerTest : public ::testing::Test {
protected:
    // The settings are global, so the old ones are copied before Ads replaces them, and the
    // destructor puts them back for the tests that follow.
    AdManagerTest() : saved_(engine::Settings::All()) {
        Ads({{"videoSeconds", 5}});
        core::Services::Register<core::IGenericPopups>(&popups);
    }
    ~AdManagerTest() override { engine::Settings::SetForTests(saved_); }

    // Replaces the settings as a whole and merges nothing: a test that changes one value has to
    // give videoSeconds again as well. Call it before the manager starts.
    void Ads(nlohmann::json ads) { engine::Settings::SetForTests({{"ads", std::move(ads)}}); }
    // Starts the manager and returns it with a video ready to show. It uses EXPECT because ASSERT
    // can't be used in a function that returns a value, so a failure here is recorded and the test
    // goes on.
    AdManager* Boot() {
        AdManager* ads = AdManager::Instance();
        auto op = ads->GetAsyncOperation();
        ads->StartProcess();
        EXPECT_TRUE(op->IsDone());  // set up at once
        EXPECT_EQ(op->Progress(), 1.f);
        engine.RunFrames(3);  // the SDK is ready and a video has loaded
        EXPECT_TRUE(ads->Controller()->HasRewardedAd());
        return ads;
    }
    // Starts a video placement and runs until it has been decided.
    std::shared_ptr<AdResult> Play(AdManager* ads, const IAdKey& key, std::function<void()> during = {}) {
        // One frame passes before the callback runs, so the callback finds the video already on
        // screen and can close it or look at it. Without a callback the video simply plays on
        // until the task is done or the limit is reached.
        auto task = ads->ShowAd(key);
        engine.RunFrames(1);
        if (during) during();
        EXPECT_TRUE(engine.RunUntil([&] { return task.IsDone(); }, 1000));
        // Null means the video was never decided within the limit. Callers have to check for it
        // before they read the reward.
        return task.IsDone() ? task.Result() : nullptr;
    }

    TestEngine engine;
    ToastLog popups;
    nlohmann::json saved_;
};

const IAdKey* const kVideoPlacements[] = {&AdKeys::MiniGameReward, &AdKeys::OfflineReward, &AdKeys::DailyCoin,
                                          &AdKeys::DailyGem, &AdKeys::LevelUpDoubleReward};

}  // namespace

TEST_F(AdManagerTest, SkippablePlacementsAnswerInTheSameCallEvenWhileAVideoShows) {
    AdManager* ads = Boot();
    auto video = ads->ShowAd(AdKeys::DailyCoin);
    engine.RunFrames(1);
    ASSERT_TRUE(RewardedAd::IsShowing());
    // The flag tells whether the skipped placement still pays: the first five give their reward
    // without a video, the others answer without one.
    const std::pair<const IAdKey*, bool> cases[] = {{&AdKeys::GiftBox, true},
                                                    {&AdKeys::RewardPack, true},
                                                    {&AdKeys::SleepTimeSkip, true},
                                                    {&AdKeys::AttendanceReward, true},
                                                    {&AdKeys::MissionReward, true},
                                                    {&AdKeys::Banner, false},
                                                    {&AdKeys::GetGemInAchievements, false},
                                                    {&AdKeys::AfterEvolution, false},
                                                    {&AdKeys::RoomChanged, false},
                                                    {&AdKeys::GetAttendanceCheckRewards, false},
                                                    {&AdKeys::MiniGameButtonClicked, false}};
    // No frame runs inside this loop, so a task that needed even one frame to finish would fail
    // here.
    for (auto [key, rewarded] : cases) {
        auto task = ads->ShowAd(*key);
        ASSERT_TRUE(task.IsDone());
        EXPECT_EQ(task.Result()->IsReward, rewarded);
    }
    EXPECT_TRUE(RewardedAd::IsShowing());  // the open video is not disturbed
    EXPECT_FALSE(video.IsDone());
}

TEST_F(AdManagerTest, AVideoWatchedToTheEndPaysAndOneClosedEarlyDoesNot) {
    AdManager* ads = Boot();
    for (const IAdKey* key : kVideoPlacements) {
        auto watched = Play(ads, *key, [] { EXPECT_TRUE(RewardedAd::IsShowing()); });
        ASSERT_TRUE(watched);
        EXPECT_TRUE(watched->IsReward);
        EXPECT_FALSE(RewardedAd::IsShowing());
        engine.RunFrames(2);  // the next one loads

        // Closed after 2 of the 5 seconds, so the video is showing but its reward has not been
        // earned.
        auto closed = Play(ads, *key, [&] {
            engine.RunFor(2);
            RewardedAd::CloseShowing();
        });
        ASSERT_TRUE(closed);
        EXPECT_FALSE(closed->IsReward);
        engine.RunFrames(2);
    }
}

TEST_F(AdManagerTest, TheBackKeyClosesTheVideoAndReachesNothingBelow) {
    AdManager* ads = Boot();
    auto task = ads->ShowAd(AdKeys::OfflineReward);
    engine.RunFrames(2);
    bool seenBelow = false;
    // The hook looks at the key in the UI phase, where the game would see it. If the video did not
    // consume the press, seenBelow would turn true. The hook refers to a local variable and is
    // therefore removed before the test ends.
    int hook = engine.Get().AddPhaseHook(engine::FramePhase::UIEvents, [&] {
        if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) seenBelow = true;
    });
    engine.PressBackKey();
    engine.RunFrames(2);
    engine.Get().RemovePhaseHook(hook);
    ASSERT_TRUE(task.IsDone());
    EXPECT_FALSE(task.Result()->IsReward);
    EXPECT_FALSE(seenBelow);
}

TEST_F(AdManagerTest, ASecondRequestWhileAVideoIsOpenGetsTheEmptyResult) {
    AdManager* ads = Boot();
    auto first = ads->ShowAd(AdKeys::MiniGameReward);
    engine.RunFrames(1);
    auto second = ads->ShowAd(AdKeys::DailyGem);
    ASSERT_TRUE(second.IsDone());
    // The type tells this answer apart from a video that ended without reward. The refusal stays
    // silent, so no toast is expected, and the first video still plays on and pays.
    EXPECT_TRUE(std::dynamic_pointer_cast<EmptyAdResult>(second.Result()));
    EXPECT_TRUE(popups.toasts.empty());
    ASSERT_TRUE(engine.RunUntil([&] { return first.IsDone(); }, 1000));
    EXPECT_TRUE(first.Result()->IsReward);
}

TEST_F(AdManagerTest, TenVideosInARowAllPlay) {
    AdManager* ads = Boot();
    for (int i = 0; i < 10; ++i) {
        auto result = Play(ads, AdKeys::LevelUpDoubleReward);
        ASSERT_TRUE(result) << i;
        EXPECT_TRUE(result->IsReward) << i;
        engine.RunFrames(2);
    }
    EXPECT_TRUE(popups.toasts.empty());
}

TEST_F(AdManagerTest, NoFillShowsTheToastAndTheNextRequestFindsANewVideo) {
    // The first load finds no video and the second one does. Boot can't be used here, because it
    // expects a video to be loaded after its three frames.
    Ads({{"videoSeconds", 1}, {"fill", {false, true}}});
    AdManager* ads = AdManager::Instance();
    ads->StartProcess();
    engine.RunFrames(3);
    auto task = ads->ShowAd(AdKeys::DailyCoin);
    ASSERT_TRUE(task.IsDone());
    EXPECT_FALSE(task.Result()->IsReward);
    ASSERT_EQ(popups.toasts.size(), 1u);
    EXPECT_EQ(popups.toasts[0], Localization::Extend::ToLocalize("NoFill"));
    EXPECT_TRUE(ads->IsFullContentAdClosed());  // a show that did not start leaves no video open
    engine.RunFrames(2);                        // the request started a new load
    auto again = Play(ads, AdKeys::DailyCoin);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->IsReward);
}

TEST_F(AdManagerTest, AVideoThatFailsToShowEndsTheWaitWithoutReward) {
    // The single entry spoils only the first show. The video itself loads, so Boot still succeeds,
    // and the second Play gets its reward.
    Ads({{"videoSeconds", 1}, {"faults", {{"show", {"fail"}}}}});
    AdManager* ads = Boot();
    auto failed = Play(ads, AdKeys::OfflineReward);
    ASSERT_TRUE(failed);
    EXPECT_FALSE(failed->IsReward);
    engine.RunFrames(2);
    auto next = Play(ads, AdKeys::OfflineReward);
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->IsReward);
}

TEST_F(AdManagerTest, TheAutomaticCloseAnswerClosesAtOnceWithoutReward) {
    Ads({{"videoSeconds", 5}, {"answer", "close"}});
    AdManager* ads = Boot();
    auto result = Play(ads, AdKeys::MiniGameReward);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->IsReward);
}

TEST_F(AdManagerTest, TheVideoSwallowsTouchesMeantForTheGame) {
    AdManager* ads = Boot();
    auto task = ads->ShowAd(AdKeys::DailyGem);
    engine.RunFrames(2);
    ASSERT_TRUE(RewardedAd::IsShowing());
    testing_support::TestInput input(engine);
    input.Tap({270, 480});
    EXPECT_TRUE(RewardedAd::IsShowing());  // a tap anywhere but its close button changes nothing
    // The tap on the close button comes after the one elsewhere, which shows that the video was
    // still open and had not been ended by the first tap.
    ASSERT_TRUE(input.TapObject("Close"));
    engine.RunFrames(2);
    ASSERT_TRUE(task.IsDone());
    EXPECT_FALSE(task.Result()->IsReward);
}

TEST_F(AdManagerTest, BannerPropertyAndCloseBanner) {
    AdManager* ads = Boot();
    std::vector<Advertisement::BannerProperty> seen;
    auto sub = ads->SubscribeBannerProperty([&](const auto& p) { seen.push_back(p); });
    ads->BannerToBottom();
    // Subscribing delivers the current state at once, and moving the banner delivers the second
    // one.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].BannerPosition, Advertisement::AdPosition::Bottom);
    EXPECT_EQ(seen[1].DeltaSize, glm::vec2(0, 0));
    EXPECT_FALSE(seen[1].IsOpened);
    // Captures the log from here on, so the warning has to come from the close call below.
    engine::ScopedLogCapture log;
    EXPECT_FALSE(ads->CloseBannerAD());
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Banner AD is already closed"));
    // The core reaches the service through its interface.
    auto viaCore = core::Services::Get<core::IAds>().ShowAd(core::AdPlacement::GiftBox);
    ASSERT_TRUE(viaCore.IsDone());
    EXPECT_TRUE(viaCore.Result());
}

TEST(SafeAreaForBanner, FitsTheSafeAreaAndMatchesTheInsets) {
    using Advertisement::Util::SafeAreaForBanner;
    // The area starts at 80 and is 2200 high, so it ends at 2280 of 2400. The result is given as
    // fractions of the screen.
    auto a = SafeAreaForBanner::Compute({0, 80, 1080, 2200}, {1080, 2400}, std::nullopt, false, false, false);
    EXPECT_FLOAT_EQ(a.min.x, 0);
    EXPECT_FLOAT_EQ(a.min.y, 80.f / 2400);
    EXPECT_FLOAT_EQ(a.max.x, 1);
    EXPECT_FLOAT_EQ(a.max.y, 2280.f / 2400);
    // The last flag makes both insets equal to the larger one. Below the area lie 80, above it
    // 2400 - 2280 = 120, so both sides get 120 and the result runs from 0.05 to 0.95.
    auto m = SafeAreaForBanner::Compute({0, 80, 1080, 2200}, {1080, 2400}, std::nullopt, false, false, true);
    EXPECT_FLOAT_EQ(m.min.y, 120.f / 2400);
    EXPECT_FLOAT_EQ(m.max.y, 1 - 120.f / 2400);
}
