/*
 * Wraps the ads SDK behind events that other code can listen to. Initialize hands the
 * configuration to the SDK and starts it; the answer sets initialized_ and raises
 * onInitializedEvent. Each request reads its unit id and keyword from the settings, and the
 * rewarded and interstitial load callbacks store the ad and attach handlers that later load its
 * successor. Callbacks that touch the controller hold an engine::Ref and test it first, since an
 * answer can arrive after the controller is gone. The static flags are shared by the whole process
 * and outlive an instance.
 */
#include "services/ads/GoogleAdMobController.h"

#include "core/CompositeFormat.h"
#include "core/Logger.h"
#include "platform/device/Settings.h"
#include "platform/engine/Ref.h"
#include "platform/engine/StaticState.h"

using CustomLogger::Logger;

namespace Advertisement {

bool GoogleAdMobController::testMode_ = false;
bool GoogleAdMobController::initialized_ = false;

namespace {
// Only the registration matters, not the value. The flags are static, so without this hook they
// would carry over from one test to the next.
[[maybe_unused]] const bool kReset = engine::StaticState::Register("Advertisement::GoogleAdMobController",
                                                                   &GoogleAdMobController::ResetForTests);
}  // namespace

void GoogleAdMobController::PrintStatus(const std::string& message) {
    Logger::Log("[Admob] " + message);
}

void GoogleAdMobController::ResetForTests() {
    testMode_ = false;
    initialized_ = false;
}

std::string GoogleAdMobController::UnitId(const std::string& kind) {
    // The mode is read at each request, so a changed flag affects ads requested from then on. In
    // test mode UnitId("banner") looks up UnitsSetting + "/test/" + "banner".
    const std::string mode = testMode_ ? "/test/" : "/production/";
    return engine::Settings::Get<std::string>(std::string(UnitsSetting) + mode + kind, "");
}

std::string GoogleAdMobController::Keyword() {
    return engine::Settings::Get<std::string>("/ads/keyword", "pet-game");
}

void GoogleAdMobController::SetTestMode(bool value) {
    testMode_ = value;
    // Before the SDK has answered, storing the flag is enough. Afterwards the ads are requested
    // again, because those already loaded came from the other mode's units; a banner is requested
    // only if one exists.
    if (!initialized_) return;
    if (auto* self = Instance()) {
        if (self->_bannerView) self->RequestBannerAd(engine::ads::AdPosition::Top);
        self->RequestAndLoadInterstitialAd();
        self->RequestAndLoadRewardedAd();
    }
}

void GoogleAdMobController::Initialize() {
    engine::ads::MobileAds::SetAppPauseOnBackground(true);
    // The handlers below change members without a lock, so they have to run on the main thread.
    engine::ads::MobileAds::RaiseAdEventsOnMainThread(true);
    testMode_ = testMode;
    PrintStatus("Initializing the mediation adapter.");
    engine::ads::MobileAds::InitializeMediationAdapter();
    engine::ads::RequestConfiguration configuration;
    configuration.testDeviceIds =
        engine::Settings::Get<std::vector<std::string>>(TestDevicesSetting, std::vector<std::string>{});
    PrintStatus("Setting the request configuration.");
    // The configuration is passed on before MobileAds::Initialize, so the test devices are known
    // when the SDK starts. It is moved from here and must not be read afterwards.
    engine::ads::MobileAds::SetRequestConfiguration(std::move(configuration));
    engine::Ref<GoogleAdMobController> self(this);
    engine::ads::MobileAds::Initialize([self](engine::ads::InitializationStatus status) {
        if (GoogleAdMobController* controller = self.Get()) controller->HandleInitCompleteAction(status);
    });
}

void GoogleAdMobController::HandleInitCompleteAction(const engine::ads::InitializationStatus& status) {
    Logger::Log("Initialization complete.");
    for (const auto& [name, adapter] : status.adapters)
        Logger::Log(core::Format("status: {0} state: {1} description: {2}", name, adapter.state,
                                 adapter.description));
    // Set before the event, so a listener that asks IsInitializedSdk() already gets true.
    initialized_ = true;
    onInitializedEvent.Invoke();
}

void GoogleAdMobController::RequestAndLoadRewardedAd() {
    if (_rewardedLoading) return;  // one load at a time; its answer serves every request
    PrintStatus("Requesting Rewarded ad.");
    _rewardedLoading = true;
    engine::Ref<GoogleAdMobController> self(this);
    engine::ads::RewardedAd::Load(
        UnitId("rewarded"), Keyword(),
        [self](std::shared_ptr<engine::ads::RewardedAd> ad, std::optional<engine::ads::AdError> error) {
            GoogleAdMobController* controller = self.Get();
            if (!controller) return;
            // Cleared before the outcome is looked at, so a failed load does not block later ones
            // and a listener may request a new ad from inside the event.
            controller->_rewardedLoading = false;
            if (error) {
                PrintStatus("Rewarded ad failed to load with error: " + error->message);
                controller->onAdFailedToLoadEvent.Invoke();
                return;
            }
            if (!ad) {
                PrintStatus("Rewarded ad failed to load.");
                controller->onAdFailedToLoadEvent.Invoke();
                return;
            }
            PrintStatus("Rewarded ad loaded.");
            controller->_rewardedAd = ad;
            // The handlers are stored inside the ad itself. A shared_ptr captured there would make
            // the ad own itself and never be freed, so they hold a weak one.
            std::weak_ptr<engine::ads::RewardedAd> weak = ad;
            // A video is used once: whatever ends it drops it, and the closed event reaches the ad
            // service before the next load starts.
            auto drop = [self, weak] {
                GoogleAdMobController* c = self.Get();
                // The comparison makes sure a late callback from an old video cannot throw away a
                // newer one that has taken its place.
                if (c && c->_rewardedAd == weak.lock()) c->_rewardedAd.reset();
            };
            ad->events.OnAdFullScreenContentOpened = [self, drop] {
                PrintStatus("Rewarded ad opening.");
                // Dropped before the event, so HasRewardedAd() is already false when listeners
                // hear that the video opens. The later drop on closing then finds nothing left to
                // do.
                drop();
                if (auto* c = self.Get()) c->onAdOpeningEvent.Invoke();
            };
            ad->events.OnAdFullScreenContentClosed = [self, drop] {
                PrintStatus("Rewarded ad closed.");
                drop();
                if (auto* c = self.Get()) {
                    c->onRewardAdClosedEvent.Invoke();
                    c->RequestAndLoadRewardedAd();
                }
            };
            ad->events.OnAdImpressionRecorded = [] { PrintStatus("Rewarded ad recorded an impression."); };
            ad->events.OnAdClicked = [] { PrintStatus("Rewarded ad recorded a click."); };
            ad->events.OnAdFullScreenContentFailed = [self, drop](engine::ads::AdError failure) {
                PrintStatus("Rewarded ad failed to show with error: " + failure.message);
                drop();
                if (auto* c = self.Get()) {
                    c->onAdFailedToShowEvent.Invoke();
                    c->RequestAndLoadRewardedAd();
                }
            };
            ad->events.OnAdPaid = [] {};
            controller->onAdLoadedEvent.Invoke();
        });
}

bool GoogleAdMobController::ShowRewardedAd() {
    if (!_rewardedAd) {
        PrintStatus("Rewarded ad is not ready yet.");
        // Nothing else would ever load one after a failed load.
        RequestAndLoadRewardedAd();
        return false;
    }
    engine::Ref<GoogleAdMobController> self(this);
    // A true result means only that the SDK was asked to show the video. Whether it opened,
    // failed, closed or earned its reward arrives later through the events. The reward's amount
    // goes to the log alone; listeners learn just that one was earned.
    _rewardedAd->Show([self](engine::ads::Reward reward) {
        PrintStatus("Rewarded ad granted a reward: " + std::to_string(static_cast<long long>(reward.amount)));
        if (auto* c = self.Get()) c->onUserEarnedRewardEvent.Invoke();
    });
    return true;
}

void GoogleAdMobController::RequestAndLoadInterstitialAd() {
    PrintStatus("Requesting Interstitial ad.");
    // The old ad is destroyed before the new load starts, so InterstitialAd() is null until the
    // load succeeds and stays null if it fails.
    if (_interstitialAd) {
        _interstitialAd->Destroy();
        _interstitialAd.reset();
    }
    engine::Ref<GoogleAdMobController> self(this);
    engine::ads::InterstitialAd::Load(
        UnitId("interstitial"), Keyword(),
        [self](std::shared_ptr<engine::ads::InterstitialAd> ad, std::optional<engine::ads::AdError> error) {
            GoogleAdMobController* controller = self.Get();
            if (!controller) return;
            if (error || !ad) {
                PrintStatus(error ? "Interstitial ad failed to load with error: " + error->message
                                  : std::string("Interstitial ad failed to load."));
                return;
            }
            PrintStatus("Interstitial ad loaded.");
            controller->_interstitialAd = ad;
            ad->events.OnAdFullScreenContentClosed = [self] {
                PrintStatus("Interstitial ad closed.");
                if (auto* c = self.Get()) {
                    // Listeners hear of the closing while the shown ad is still stored; the
                    // request after it destroys that ad.
                    c->onInterstitialAdClosedEvent.Invoke();
                    c->RequestAndLoadInterstitialAd();
                }
            };
            ad->events.OnAdFullScreenContentFailed = [self](engine::ads::AdError failure) {
                PrintStatus("Interstitial ad failed to show with error: " + failure.message);
                if (auto* c = self.Get()) c->RequestAndLoadInterstitialAd();
            };
        });
}

void GoogleAdMobController::RequestBannerAd(engine::ads::AdPosition position) {
    PrintStatus("Requesting Banner ad.");
    // The assignment destroys the previous view, so the controller owns at most one banner.
    _bannerView = std::make_unique<engine::ads::BannerView>(UnitId("banner"), position);
    _bannerView->LoadAd(Keyword());
}

}  // namespace Advertisement
