/*
 * Answers advertisement requests: skippable placements at once, the others through a rewarded
 * video. The controller's events do not resume the waiting coroutine; they set _isRewarded and
 * _isFullContentAdClosed, which ShowAdRoutine checks once a frame. The second flag also keeps
 * another video from starting while one is open. Init has to run first, since it connects these
 * events and registers the service as IAds. On the banner side only the position is recorded and
 * published.
 */
#include "services/ads/AdManager.h"

#include "core/Logger.h"
#include "core/Services.h"
#include "core/boot/SceneController.h"
#include "core/localization/Extend.h"
#include "core/services/IGenericPopups.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "services/ads/GoogleAdMobController.h"

using CustomLogger::Logger;

namespace Advertisement {

// There is no partial progress: it jumps from 0 to 1 when Init has finished.
std::shared_ptr<CustomizableAsyncOperation> AdManager::GetAsyncOperation() {
    engine::Ref<AdManager> self(this);
    return CustomizableAsyncOperation::Create([self] { return self && self->_isInitialized; },
                                              [self] { return self && self->_isInitialized ? 1.f : 0.f; });
}

// The early return keeps a second call from adding every listener twice and registering the
// service again.
void AdManager::Init() {
    if (_adMobController) return;
    _adMobController = GetGameObject()->GetComponent<GoogleAdMobController>();
    if (!_adMobController) _adMobController = GetGameObject()->AddComponent<GoogleAdMobController>();
    engine::Ref<AdManager> self(this);
    // Wraps a captureless lambda, passed as a function pointer, into a listener that looks the
    // service up at each event. An event arriving after the service is gone finds a null pointer
    // and does nothing.
    auto on = [self](void (*fn)(AdManager&)) {
        return [self, fn] {
            if (AdManager* m = self.Get()) fn(*m);
        };
    };
    _adMobController->onInitializedEvent.AddListener(on([](AdManager& m) { m.OnInitialized(); }));
    // Only notes the reward. ShowAdRoutine builds the result after the close event, so earning a
    // reward does not end the wait.
    _adMobController->onUserEarnedRewardEvent.AddListener(on([](AdManager& m) { m._isRewarded = true; }));
    _adMobController->onRewardAdClosedEvent.AddListener(
        on([](AdManager& m) { m._isFullContentAdClosed = true; }));
    _adMobController->onInterstitialAdClosedEvent.AddListener(
        on([](AdManager& m) { m._isFullContentAdClosed = true; }));
    // A video that cannot be played is over as well: the wait must end, without the reward.
    _adMobController->onAdFailedToShowEvent.AddListener(
        on([](AdManager& m) { m._isFullContentAdClosed = true; }));
    _adMobController->onBannerAdOpeningEvent.AddListener([](glm::vec2) {});
    _adMobController->onBannerAdShowEvent.AddListener([](glm::vec2) {});
    _adMobController->onBannerAdClosedEvent.AddListener([] {});
    _adMobController->onBannerAdHideEvent.AddListener([] {});
    // Called after the listeners are in place, so an event raised during initialization is not
    // missed.
    _adMobController->Initialize();
    SceneController::onLoadingStateChanged.Add(
        engine::Delegate<void(bool)>(this, &AdManager::OnLoadingStateChanged));
    // Set without waiting for onInitializedEvent: the boot step completes while advertisements may
    // still be loading.
    _isInitialized = true;
    core::Services::Register<core::IAds>(this);
}

void AdManager::OnDestroy() {
    core::Services::Unregister<core::IAds>(this);
    // The delegate is rebuilt from the same object and method as in Init, which is what identifies
    // the entry to remove. Left in place, it would refer to a destroyed service.
    SceneController::onLoadingStateChanged.Remove(
        engine::Delegate<void(bool)>(this, &AdManager::OnLoadingStateChanged));
}

// Loads both full-screen kinds in advance, once the controller reports that it is ready.
void AdManager::OnInitialized() {
    _adMobController->RequestAndLoadInterstitialAd();
    _adMobController->RequestAndLoadRewardedAd();
}

void AdManager::OnLoadingStateChanged(bool loading) {
    if (loading) CloseBannerAD();
}

// Gives what a skippable placement is worth. GiftBox has the kind Rewarded and so gets true, while
// RoomChanged is an interstitial and gets false.
std::shared_ptr<AdResult> AdManager::SkippedResult(AdType type) {
    switch (type) {
        case AdType::Banner:
            return std::make_shared<BannerAdResult>();
        case AdType::Interstitial:
            return std::make_shared<InterstitialAdResult>();
        case AdType::Rewarded:
            return std::make_shared<RewardAdResult>(true);
        case AdType::None:
            break;
    }
    Logger::LogError("Not supported AdType : None");
    return std::make_shared<EmptyAdResult>();
}

engine::Task<std::shared_ptr<AdResult>> AdManager::ShowAd(const Keys::IAdKey& adKey) {
    // Bound to the service: destroying it ends the wait for a video.
    engine::AmbientCancellation scope(GetCancellationTokenOnDestroy().State());
    // The key is captured by address, so it must outlive the routine; the constants in AdKeys do.
    return engine::Spawn([this, key = &adKey] { return ShowAdRoutine(*key); });
}

engine::Task<std::shared_ptr<AdResult>> AdManager::ShowAdRoutine(const Keys::IAdKey& adKey) {
    // Tested before the open-video check, so a skippable placement gets its full answer even while
    // a video is playing.
    if (adKey.SkippAble()) co_return SkippedResult(adKey.GetAdType());
    if (!_isFullContentAdClosed) co_return std::make_shared<EmptyAdResult>();
    if (adKey.GetAdType() != AdType::Rewarded) {
        Logger::LogError("Not supported AdType : " + std::to_string(static_cast<int>(adKey.GetAdType())));
        co_return std::make_shared<RewardAdResult>(false);
    }
    // The flags belong to the video from before the show call, so an event it raises at once finds
    // them set; a show that does not start gives them back.
    const bool wasRewarded = _isRewarded;
    _isRewarded = false;
    _isFullContentAdClosed = false;
    // A missing controller is handled like a show that did not start: the flags are restored and
    // the caller gets no reward.
    if (!_adMobController || !_adMobController->ShowRewardedAd()) {
        _isRewarded = wasRewarded;
        _isFullContentAdClosed = true;
        std::string text;
        // The toast appears only when a text for the key exists, so the player never sees a bare
        // key.
        if (Localization::Extend::TryLocalize("NoFill", text))
            core::Services::Get<core::IGenericPopups>().ShowToast(text, false, UIAudioType::Toast, false);
        co_return std::make_shared<RewardAdResult>(false);
    }
    while (!_isFullContentAdClosed) co_await engine::NextFrame();
    // Read after the video has closed. A reward event in the meantime has made it true; a video
    // closed early or failing to play leaves the false set before the show.
    co_return std::make_shared<RewardAdResult>(_isRewarded);
}

// Links the placements other code asks for with the key objects. A new placement needs a case here
// as well as a constant in AdKeys.
const Keys::IAdKey& AdManager::KeyOf(core::AdPlacement placement) {
    using core::AdPlacement;
    using Keys::AdKeys;
    switch (placement) {
        case AdPlacement::Banner:
            return AdKeys::Banner;
        case AdPlacement::GetGemInAchievements:
            return AdKeys::GetGemInAchievements;
        case AdPlacement::AfterEvolution:
            return AdKeys::AfterEvolution;
        case AdPlacement::RoomChanged:
            return AdKeys::RoomChanged;
        case AdPlacement::GetAttendanceCheckRewards:
            return AdKeys::GetAttendanceCheckRewards;
        case AdPlacement::MiniGameButtonClicked:
            return AdKeys::MiniGameButtonClicked;
        case AdPlacement::AttendanceReward:
            return AdKeys::AttendanceReward;
        case AdPlacement::MissionReward:
            return AdKeys::MissionReward;
        case AdPlacement::RewardPack:
            return AdKeys::RewardPack;
        case AdPlacement::GiftBox:
            return AdKeys::GiftBox;
        case AdPlacement::SleepTimeSkip:
            return AdKeys::SleepTimeSkip;
        case AdPlacement::MiniGameReward:
            return AdKeys::MiniGameReward;
        case AdPlacement::OfflineReward:
            return AdKeys::OfflineReward;
        case AdPlacement::DailyCoin:
            return AdKeys::DailyCoin;
        case AdPlacement::DailyGem:
            return AdKeys::DailyGem;
        case AdPlacement::LevelUpDoubleReward:
            return AdKeys::LevelUpDoubleReward;
    }
    // Reached only for a value outside the listed cases. Banner is skippable and carries no
    // reward, so such a request ends in false without showing a video.
    return AdKeys::Banner;
}

// Reduces the result to whether the reward may be granted. A refusal because a video is open, a
// failed show and a kind without reward all become false.
engine::Task<bool> AdManager::ShowAd(core::AdPlacement placement) {
    auto result = co_await ShowAd(KeyOf(placement));
    co_return result && result->IsReward;
}

engine::rx::Subscription AdManager::SubscribeBannerProperty(
    std::function<void(const BannerProperty&)> action) const {
    return _bannerProperty.Subscribe(std::move(action));
}

void AdManager::ChangeBannerPosition(AdPosition position) {
    _lastBannerPosition = position;
    // Changes a copy and sets it whole, so the other fields keep their values and subscribers are
    // given a complete property.
    BannerProperty next = _bannerProperty.Value();
    next.BannerPosition = position;
    _bannerProperty.SetValue(next);
}

bool AdManager::CloseBannerAD() {
    // No banner view is ever made.
    Logger::LogWarning("Banner AD is already closed");
    return false;
}

void AdManager::Update() {
    // The banner control's rule never shows a banner, so it changes nothing.
    if (!_isInitialized || !AutoBannerControlEnabled) return;
    (void)_isBannerAdOpened;
    (void)_isBannerAdRequested;
}

}  // namespace Advertisement
