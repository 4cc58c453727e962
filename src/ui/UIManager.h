#pragma once
#include "core/boot/SceneName.h"
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "core/IngameWaypoint.h"
#include "core/MoneyType.h"
#include "core/data/CareType.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"
#include "platform/engine/rx/Subscription.h"
#include "platform/engine/tween/Sequence.h"
#include "ui/MainViews.h"

class AnimatedValueTextController;

// The main in-game UI service: the top and bottom bars and their care gauges, the fade screen that also
// blocks touches, and the cloud transition. It lives for the whole run; each in-game scene builds the
// views and hands them over (MainUiRoot), and the service fills them from the game state.
class UIManager : public core::Singleton<UIManager> {
public:
    static constexpr std::string_view TypeName = "UIManager";
    enum class CareGaugeLevel { Normal = 0, Low = 1 };

    float LowThreshold = 0.4f;
    engine::Ref<TopView> TopViewInstance;
    engine::Ref<BottomView> BottomViewInstance;

    void Init();
    bool IsInitialized() const { return _isInitialized; }
    void SetUIVisibility(bool visible);
    void SetTopUIVisibility(bool visible);
    void SetBottomUIVisibility(bool visible);
    bool IsUIVisible() const { return _isVisible; }
    // The views of the scene that just started; the present state shows on them at once.
    void AttachViews(TopView* top, BottomView* bottom);

    engine::Task<> LoadingCloudIn();
    engine::Task<> LoadingCloudOut();

    // ---- care gauges ----
    CareGaugeLevel GetCareGaugeLevel(float level) const {
        return level <= LowThreshold ? CareGaugeLevel::Low : CareGaugeLevel::Normal;
    }
    static float CalculateDuration(float currentFillAmount, float targetFillAmount);
    void SetCareGauge(CareType careType, float value);
    void SetCareGaugeInstantly(CareType careType, float value);
    void SetAllCareGaugesInstantly();
    bool IsFilling(CareType careType) const;
    void SetWakeupTimeText(const std::string& text);

    // ---- the level gauge ----
    // Experience over the needed experience, clamped to 0..1; full when nothing more is needed.
    static float LevelGaugeFill(int exp, int needExp);

    // ---- the fade screen and touch blockers ----
    void SetActiveFadeScreen(bool active);
    void SetColorFadeScreen(const engine::Color& color);
    // Blocks (or, with false, lifts the block of this caller's earlier call) every touch.
    void BlockScreenTouch(bool isBlock, std::optional<engine::Color> color = std::nullopt);
    // Blocks for duration seconds of game time, runs action, then releases its own hold; the screen stays
    // blocked while any other hold is kept.
    void BlockScreenTouchForDuration(float duration, std::optional<engine::Color> color = std::nullopt,
                                     std::function<void()> action = {});
    bool IsBlockScreen() const;

    // The back-key handler: the top popup first.
    bool OnEscapeKeyPreesed();
    bool MoveBack(bool isEscape);

    // The bars hide while a scene loads and show again when it has loaded.
    void OnLoadingStateChanged(bool isEnterLoading);
    void OnSceneChanged(SceneName sceneName);

    void Awake() override;
    void OnDestroy() override;

    // ---- care buttons, room moves, the sleep skip and the waypoint's views ----
    static constexpr int kSleepSkipCoins = 2000;
    static constexpr int kSleepSkipGems = 1;
    static constexpr int kSleepSkipGain = 100;
    engine::Ref<ShowerView> ShowerViewInstance;
    // Binds the care, sleep-skip, mini-game and island buttons of the attached bars.
    void BindCareButtons();
    engine::Task<> OnClickCareItem(CareType careType);
    // Charged only while the pet sleeps and is not yet rested, so a second tap before it wakes is free.
    void BuyMoneySkipSleepTime(Data::MoneyType moneyType);
    void OnClickSkipSleepTimeButtonWithCoin() { BuyMoneySkipSleepTime(Data::MoneyType::Coin); }
    void OnClickSkipSleepTimeButtonWithGem() { BuyMoneySkipSleepTime(Data::MoneyType::Gem); }
    void OnClickSkipSleepTimeButtonWithAds();
    // The Yes of the ad-skip confirmation (suppressed while a Yes of the same opening is handled).
    engine::Task<> OnAdSkipConfirmed();
    void OnClickMinigameUIButton();
    void OnClickToIsland();
    void OnClickToHome();
    bool IsSleepSkipChargeable() const;
    void SetSleepSkipButtonsVisible(bool visible);
    void OnIngameWayPointChanged(IngameWaypoint waypoint);
    void UpdateWaypointRelatedUIItems(IngameWaypoint waypoint);
    // The cleaning gauge's glow, one pulse per cleaning touch.
    void PulseCleaningGauge();
    void SetSoapHintVisible(bool visible);
    void ShowShowerHead();
    void HideShowerHead();

private:
    // The care item of a gauge, with its low marker set for value; none (logged) without one.
    CareItem* GaugeItemShowingLow(CareType careType, float value);
    engine::Task<> UpdateFillAmount(CareType careType, engine::Ref<engine::Image> image, float target,
                                    float duration);
    engine::Task<> BlockFor(float duration, int token, std::function<void()> action);
    void ApplyBlocker();
    void ApplyMoney();
    void ApplyLevel(int level, int exp);
    void ResetForTests();

    bool _isInitialized = false;
    bool _isVisible = true;
    std::map<CareType, engine::Task<>> fillAmountRoutines;
    std::vector<engine::rx::Subscription> _disposables;
    engine::Ref<engine::Image> screenFadeImage;
    engine::Color _blockColor{0, 0, 0, 0};
    bool _fadeActive = false;       // set directly (SetActiveFadeScreen)
    bool _plainBlock = false;       // BlockScreenTouch(true)
    std::vector<int> _blockTokens;  // timed blocks still running
    int _nextToken = 0;
    int _level = 1, _exp = 0;
    // Care buttons and the waypoint's views.
    bool _isAdSkipClicked = false;
    engine::tween::Sequence imageSequence{nullptr};
    engine::rx::Subscription _waypointSubscription;
    engine::rx::Subscription _isClearSubscription;
};
