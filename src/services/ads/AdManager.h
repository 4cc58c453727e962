#pragma once
#include <memory>
#include <string_view>

#include <glm/vec2.hpp>

#include "core/Singleton.h"
#include "core/boot/IAsyncInit.h"
#include "core/services/IAds.h"
#include "platform/engine/Task.h"
#include "platform/engine/rx/ReactiveProperty.h"
#include "platform/engine/rx/Subscription.h"
#include "services/ads/AdKeys.h"

namespace Advertisement {

class GoogleAdMobController;

enum class AdPosition { Top = 0, Bottom = 1 };

// What the service publishes about its banner; no banner ever shows, so only the position changes.
struct BannerProperty {
    AdPosition BannerPosition = AdPosition::Top;
    glm::vec2 DeltaSize{0.f, 0.f};
    bool IsOpened = false;
    bool operator==(const BannerProperty&) const = default;
};

// The one service through which the game asks for an advertisement (boot step 8, set up at once).
// Skippable placements complete in the call; the five unskippable ones play a rewarded video and
// complete when it closes, rewarded only when it played to its end.
class AdManager : public Singleton<AdManager>, public Load::IAsyncInit, public core::IAds {
public:
    static constexpr std::string_view TypeName = "Advertisement.AdManager";

    std::shared_ptr<CustomizableAsyncOperation> GetAsyncOperation() override;
    void StartProcess() override { Init(); }
    void Init();

    engine::Task<std::shared_ptr<AdResult>> ShowAd(const Keys::IAdKey& adKey);
    // The core's view: the placement's answer as IsReward.
    engine::Task<bool> ShowAd(core::AdPlacement placement) override;
    void SetAutoBannerControlEnabled(bool enabled) override { AutoBannerControlEnabled = enabled; }
    static const Keys::IAdKey& KeyOf(core::AdPlacement placement);

    engine::rx::Subscription SubscribeBannerProperty(std::function<void(const BannerProperty&)> action) const;
    BannerProperty GetBannerProperty() const { return _bannerProperty.Value(); }
    void ChangeBannerPosition(AdPosition position);
    void BannerToTop() { ChangeBannerPosition(AdPosition::Top); }
    void BannerToBottom() { ChangeBannerPosition(AdPosition::Bottom); }
    bool CloseBannerAD();

    bool AutoBannerControlEnabled = true;
    bool IsFullContentAdClosed() const { return _isFullContentAdClosed; }
    GoogleAdMobController* Controller() const { return _adMobController; }

    void Update() override;
    void OnDestroy() override;

private:
    engine::Task<std::shared_ptr<AdResult>> ShowAdRoutine(const Keys::IAdKey& adKey);
    void OnInitialized();
    void OnLoadingStateChanged(bool loading);
    static std::shared_ptr<AdResult> SkippedResult(AdType type);

    GoogleAdMobController* _adMobController = nullptr;
    engine::rx::ReactiveProperty<BannerProperty> _bannerProperty{BannerProperty{}};
    bool _isFullContentAdClosed = true;
    bool _isRewarded = false;
    bool _isInitialized = false;
    AdPosition _lastBannerPosition = AdPosition::Top;
    bool _isBannerAdOpened = false;
    bool _isBannerAdRequested = false;
};

}  // namespace Advertisement
