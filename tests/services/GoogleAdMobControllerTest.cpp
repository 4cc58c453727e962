// The ads adapter's calls into the SDK: each is logged once, at its moment, with the settings' ids.
#include "services/ads/GoogleAdMobController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/device/Settings.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/sdk/MobileAds.h"
#include "support/GlobalState.h"
#include "support/TestEngine.h"

using Advertisement::GoogleAdMobController;
using engine::ads::AdPosition;
using engine::ads::MobileAds;

namespace {

// The production ids start with "own/" and the test ids with "sample/", so the unit id of a loaded
// ad shows which mode asked for it.
const nlohmann::json kAds = {
    {"units",
     {{"production",
       {{"rewarded", "own/rewarded"}, {"interstitial", "own/interstitial"}, {"banner", "own/banner"}}},
      {"test",
       {{"rewarded", "sample/rewarded"},
        {"interstitial", "sample/interstitial"},
        {"banner", "sample/banner"}}}}},
    {"testDevices", {"SIMULATOR", "00112233445566778899AABBCCDDEEFF"}},
    {"keyword", "cats"}};

// Collects each logged message in a vector, so the tests can check the order and number of the
// controller's log lines as well as the state of the SDK.
class GoogleAdMobControllerTest : public ::testing::Test {
protected:
    // The current settings are copied in the initialiser list, before the body replaces them.
    // Settings and log sink are in place before the controller is created, so whatever it reads or
    // logs from then on is under the test's control.
    GoogleAdMobControllerTest() : saved_(engine::Settings::All()) {
        engine::Settings::SetForTests({{"ads", kAds}});
        // Keeps the message and drops the log type, so At and Times match on text alone. The sink
        // captures this and must not outlive the fixture.
        previousSink_ = engine::Debug::SetSink([this](engine::LogType, const std::string& message,
                                                      const engine::Object*) { log.push_back(message); });
        controller = engine::GameObject::Create("Ads")->AddComponent<GoogleAdMobController>();
    }
    ~GoogleAdMobControllerTest() override {
        // Has to happen in the destructor body. Members are destroyed in reverse order, so the log
        // vector goes before the engine, and a message logged while the engine shuts down would
        // otherwise be pushed into a destroyed vector.
        engine::Debug::SetSink(std::move(previousSink_));
        engine::Settings::SetForTests(saved_);
    }
    // The place of a line in the log, or -1.
    int At(const std::string& line) const {
        // Matches the whole line and gives its first occurrence; Times tells whether there are
        // more.
        auto it = std::find(log.begin(), log.end(), line);
        return it == log.end() ? -1 : static_cast<int>(it - log.begin());
    }
    long Times(const std::string& line) const { return std::count(log.begin(), log.end(), line); }
    // Brings the SDK past its initialisation, which takes a few frames to answer, and then empties
    // the log so that a test sees just the lines of its own calls.
    void Ready() {
        controller->Initialize();
        engine.RunFrames(2);
        ASSERT_TRUE(GoogleAdMobController::IsInitializedSdk());
        log.clear();
    }

    testing_support::TestEngine engine;
    std::vector<std::string> log;
    GoogleAdMobController* controller = nullptr;
    nlohmann::json saved_;
    engine::Debug::Sink previousSink_;
};

TEST_F(GoogleAdMobControllerTest,
       InitializeStartsTheMediationAdapterAndHandsOverTheRequestConfigurationFirst) {
    controller->Initialize();
    // Both calls are made at once, before the SDK answers.
    EXPECT_EQ(Times("[Admob] Initializing the mediation adapter."), 1);
    EXPECT_EQ(Times("[Admob] Setting the request configuration."), 1);
    // The answer arrives on a later frame, so right after the call the completion line is still
    // missing.
    EXPECT_EQ(At("Initialization complete."), -1);
    EXPECT_TRUE(MobileAds::MediationAdapterStarted());
    EXPECT_TRUE(MobileAds::AppPausesOnBackground());
    EXPECT_TRUE(MobileAds::RaisesAdEventsOnMainThread());
    const auto& configuration = MobileAds::GetRequestConfiguration();
    EXPECT_EQ(configuration.testDeviceIds,
              (std::vector<std::string>{"SIMULATOR", "00112233445566778899AABBCCDDEEFF"}));
    EXPECT_EQ(configuration.childDirected, engine::ads::ChildDirectedTreatment::Unspecified);

    engine.RunFrames(2);
    const int complete = At("Initialization complete.");
    ASSERT_GE(complete, 0);
    // At gives -1 for a missing line, which would pass as "earlier". The counts of 1 above rule
    // that out for the first two lines, and the assertion on complete does so for the third.
    EXPECT_LT(At("[Admob] Initializing the mediation adapter."),
              At("[Admob] Setting the request configuration."));
    EXPECT_LT(At("[Admob] Setting the request configuration."), complete);
    // Counted again after the answer: completing the initialisation must not start the adapter a
    // second time.
    EXPECT_EQ(Times("[Admob] Initializing the mediation adapter."), 1);
}

TEST_F(GoogleAdMobControllerTest,
       ABannerRequestLoadsOneBannerFromTheUnitOfTheModeAndAModeChangeAsksAgainAtTheTop) {
    Ready();
    EXPECT_EQ(controller->BannerView(), nullptr);  // nothing asks for one by itself

    controller->RequestBannerAd(AdPosition::Bottom);
    // Compares the whole log, so a second request or any other line would fail here.
    EXPECT_EQ(log, (std::vector<std::string>{"[Admob] Requesting Banner ad."}));
    const engine::ads::BannerView* banner = controller->BannerView();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->UnitId(), "own/banner");
    EXPECT_EQ(banner->Position(), AdPosition::Bottom);
    EXPECT_EQ(banner->Keyword(), "cats");
    EXPECT_EQ(banner->Loads(), 1);

    // Cleared so that the count below covers the mode change alone.
    log.clear();
    GoogleAdMobController::SetTestMode(true);
    EXPECT_EQ(Times("[Admob] Requesting Banner ad."), 1);
    // The view is fetched again instead of using the banner pointer from before the mode change,
    // which may no longer be valid.
    ASSERT_NE(controller->BannerView(), nullptr);
    EXPECT_EQ(controller->BannerView()->UnitId(), "sample/banner");
    // The first request was for the bottom; the request made by the mode change does not take over
    // that position.
    EXPECT_EQ(controller->BannerView()->Position(), AdPosition::Top);
    // One load although this is the second request: a new view was made. A count of 2 would mean
    // that the old one had been loaded again.
    EXPECT_EQ(controller->BannerView()->Loads(), 1);
}

TEST_F(GoogleAdMobControllerTest, AnInterstitialThatFailsToShowIsLoggedAndLoadedAgain) {
    Ready();
    controller->RequestAndLoadInterstitialAd();
    engine.RunFrames(2);
    // Kept to tell the ad that failed from its replacement further down.
    auto first = controller->InterstitialAd();
    ASSERT_NE(first, nullptr);
    // Drops the lines of the first request and load, so the counts of 1 below belong to the
    // reload.
    log.clear();

    first->Show();
    EXPECT_TRUE(log.empty());  // the answer comes on a later frame
    engine.RunFrames(1);
    const int failed =
        At("[Admob] Interstitial ad failed to show with error: The stand-in plays no interstitials");
    ASSERT_GE(failed, 0);
    // The new request is the very next line after the failure, so the controller reloads in answer
    // to the failure and logs nothing in between.
    EXPECT_EQ(At("[Admob] Requesting Interstitial ad."), failed + 1);
    EXPECT_EQ(Times("[Admob] Requesting Interstitial ad."), 1);
    // The reload needs frames of its own before the new ad is there.
    engine.RunFrames(2);
    EXPECT_NE(controller->InterstitialAd(), nullptr);
    EXPECT_NE(controller->InterstitialAd(), first);
    EXPECT_EQ(Times("[Admob] Interstitial ad loaded."), 1);
}

TEST(GoogleAdMobControllerSettings, TheShippedSettingsHoldBothSetsOfUnitIdsAndTheTestDevices) {
    // Settings are shared by the whole process, so the copy is taken before Load replaces them and
    // is put back at the end.
    const nlohmann::json saved = engine::Settings::All();
    auto shipped = engine::Resources::FullPath("settings.json");
    ASSERT_TRUE(shipped);
    engine::Settings::Load(shipped->string(), std::nullopt);
    std::vector<std::string> ids;
    for (const char* mode : {"production", "test"})
        for (const char* kind : {"rewarded", "interstitial", "banner"}) {
            // Builds a path such as the units setting followed by "/production/rewarded". The
            // empty default turns a missing entry into a failure of the check below.
            const std::string id = engine::Settings::Get<std::string>(
                std::string(GoogleAdMobController::UnitsSetting) + "/" + mode + "/" + kind, "");
            EXPECT_FALSE(id.empty()) << mode << " " << kind;
            ids.push_back(id);
        }
    // Sorting puts equal ids side by side, where adjacent_find sees them. All six are compared
    // together, so a production unit that repeats a test unit is found too.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "two units share an id";
    const auto devices =
        engine::Settings::Get<std::vector<std::string>>(GoogleAdMobController::TestDevicesSetting, {});
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0], "SIMULATOR");
    EXPECT_EQ(devices[1].size(), 32u);
    // Upper-case hexadecimal digits only; a lower-case letter would fail.
    EXPECT_EQ(devices[1].find_first_not_of("0123456789ABCDEF"), std::string::npos);
    engine::Settings::SetForTests(saved);
}

// Both flags are static and would carry over from one test into the next, so this checks that the
// harness clears them.
TEST(GoogleAdMobControllerGlobalState, TheModeAndTheInitialisedFlagResetWithTheHarness) {
    testing_support::TestEngine engine;
    auto* controller = engine::GameObject::Create("Ads")->AddComponent<GoogleAdMobController>();
    // Set on the component before Initialize; the static TestMode() is expected to report it
    // afterwards.
    controller->testMode = true;
    controller->Initialize();
    engine.RunFrames(2);
    // Both flags must be on before the reset, or the checks after it would pass without the reset
    // having done anything.
    ASSERT_TRUE(GoogleAdMobController::TestMode());
    ASSERT_TRUE(GoogleAdMobController::IsInitializedSdk());
    testing_support::ResetGlobalState();
    EXPECT_FALSE(GoogleAdMobController::TestMode());
    EXPECT_FALSE(GoogleAdMobController::IsInitializedSdk());
}

}  // namespace
