#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "core/Singleton.h"
#include "platform/sdk/MobileAds.h"

namespace Advertisement {

// A list of listeners, called in the order added.
template <class... Args>
class AdEvent {
public:
    void AddListener(std::function<void(Args...)> fn) { listeners_.push_back(std::move(fn)); }
    void Invoke(Args... args) {
        auto copy = listeners_;
        for (auto& fn : copy) fn(args...);
    }

private:
    std::vector<std::function<void(Args...)>> listeners_;
};

// The only code that talks to the ads SDK: initialises it, keeps one rewarded video loaded and
// shows it, and turns the SDK's callbacks into its own events. A video plays once: it is dropped
// when it opens, closes or fails to show, and a new one is loaded (one load at a time).
class GoogleAdMobController : public Singleton<GoogleAdMobController> {
public:
    static constexpr std::string_view TypeName = "Advertisement.GoogleAdMobController";
    // Unit ids ("/ads/units/production/rewarded", ... "/ads/units/test/banner"), the test devices
    // ("/ads/testDevices") and the request keyword ("/ads/keyword") are settings.
    static constexpr const char* UnitsSetting = "/ads/units";
    static constexpr const char* TestDevicesSetting = "/ads/testDevices";

    bool testMode = false;

    AdEvent<> onInitializedEvent;
    AdEvent<> onAdLoadedEvent;
    AdEvent<> onAdFailedToLoadEvent;
    AdEvent<> onAdOpeningEvent;
    // Raised when a started video cannot be played, so the ad service knows no video is open.
    AdEvent<> onAdFailedToShowEvent;
    AdEvent<> onUserEarnedRewardEvent;
    AdEvent<glm::vec2> onBannerAdOpeningEvent;
    AdEvent<> onBannerAdClosedEvent;
    AdEvent<glm::vec2> onBannerAdShowEvent;
    AdEvent<> onBannerAdHideEvent;
    AdEvent<> onRewardAdClosedEvent;
    AdEvent<> onInterstitialAdClosedEvent;

    static bool TestMode() { return testMode_; }
    static void SetTestMode(bool value);
    static bool IsInitializedSdk() { return initialized_; }

    void Initialize();
    void RequestAndLoadRewardedAd();
    bool ShowRewardedAd();
    void RequestAndLoadInterstitialAd();
    // Asks for a full-width banner at the top or the bottom; one that exists is replaced.
    void RequestBannerAd(engine::ads::AdPosition position);
    bool HasRewardedAd() const { return _rewardedAd != nullptr; }
    bool IsRewardedLoading() const { return _rewardedLoading; }
    const std::shared_ptr<engine::ads::InterstitialAd>& InterstitialAd() const { return _interstitialAd; }
    const engine::ads::BannerView* BannerView() const { return _bannerView.get(); }
    static void PrintStatus(const std::string& message);
    // Forgets the process-wide flags.
    static void ResetForTests();

private:
    void HandleInitCompleteAction(const engine::ads::InitializationStatus& status);
    static std::string UnitId(const std::string& kind);
    static std::string Keyword();

    std::shared_ptr<engine::ads::RewardedAd> _rewardedAd;
    std::shared_ptr<engine::ads::InterstitialAd> _interstitialAd;
    std::unique_ptr<engine::ads::BannerView> _bannerView;
    bool _rewardedLoading = false;
    static bool testMode_;
    static bool initialized_;
};

}  // namespace Advertisement
