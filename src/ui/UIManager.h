#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "core/boot/SceneName.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/GameEvents/ClickMiniGameUIEvent.h"
#include "core/IngameWaypoint.h"
#include "core/MoneyType.h"
#include "core/Singleton.h"
#include "core/data/CareType.h"
#include "core/data/tables/CharacterType.h"
#include "pet/FloatingUIItem.h"
#include "platform/engine/Color.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/OwnedRoutine.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"
#include "platform/engine/TimeSpan.h"
#include "platform/engine/rx/ReactiveProperty.h"
#include "platform/engine/rx/Subscription.h"
#include "platform/engine/tween/Sequence.h"
#include "platform/engine/tween/Tween.h"
#include "ui/MainViews.h"

namespace engine {
class Camera;
class RectTransform;
class Sprite;
}  // namespace engine
namespace Data {
class LevelRewards;
}

class AnimatedValueTextController;
class UIAnimationSequence;
class EvolutionView;
class EvolutionBar;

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

    // ---- the decoration view (built and filled by the rooms' layer, which registers it here) ----
    engine::Ref<UIView> DecorateViewInstance;
    void SetDecorateUIVisibility(bool visible);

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
    // Tweens the fade screen's opacity from its present value to alpha over duration seconds of game
    // time, then runs onComplete; the caller may chain or kill the returned tween.
    engine::tween::Tween FadeToScreen(float alpha, float duration, std::function<void()> onComplete = {});

    // ---- the camera that touch handling uses ----
    // Publishes a camera to the camera subscribers (the island publishes its own); without argument,
    // the main camera.
    void SetMainCameraProperty(engine::Camera* mainCam);
    void SetMainCameraProperty() { SetMainCameraProperty(MainCamera()); }
    // The current camera at once, then each change to another camera.
    engine::rx::Subscription SubscribeMainCameraChange(std::function<void(engine::Camera*)> action) const;

    // ---- the top bar's alert badges (UIManagerTopBar.cpp) ----
    // Show or hide the "new" badge of the daily missions or of the attendance check; the badge stays
    // across scene loads.
    void SetAlertMission(bool alert);
    void SetAlertAttendance(bool alert);

    // ---- the bars' entry animation ----
    // The scene's entry animation of the bars; the first scene change after the first run only learns
    // it, each later arrival at home plays it.
    void AttachEntryAnimation(UIAnimationSequence* sequence) { uIAnimationSequence.Reset(sequence); }

    // The back-key handler: the top popup first.
    bool OnEscapeKeyPreesed();
    bool MoveBack(bool isEscape);

    // The bars hide while a scene loads and show again when it has loaded.
    void OnLoadingStateChanged(bool isEnterLoading);
    void OnSceneChanged(SceneName sceneName);
    // The player record's level-up event: the level-up popup offers the pending levels. Under the touch
    // blocker its buttons could not be tapped, so the offer waits for the blocker to lift (in the same
    // in-game scene); the levels stay pending meanwhile.
    void OnLevelUp(int level, const Data::LevelRewards* rewards);

    // ---- floating items over the pet, money and poop-clear effects ----
    static constexpr float kMoneyStackStep = 150.f;
    static constexpr const char* kMoneyEffectName = "MoneyTextEffect";
    static constexpr const char* kPoopClearName = "poopClear";
    // One template per kind, made with the service; the pools copy them.
    std::map<FloatingUIItemType, engine::Ref<FloatingUIItem>> FloatingUIItemTemplates;
    engine::Ref<engine::RectTransform> UIObjectPool;
    engine::Ref<engine::RectTransform> ParticleViewInstance;
    // None while the evolution view is open, while the pet evolves, or without a pool for the kind.
    FloatingUIItem* CreateFloatingUIItem(FloatingUIItemType itemType, engine::Transform* target,
                                         const FloatingUIItemSettings* settings);
    bool RemoveFloatingUIItem(engine::Transform* target, FloatingUIItem* itemToRemove);
    void RemoveAllFloatingUIItems(engine::Transform* target);
    void RemoveAllFloatingUIItems();
    std::vector<FloatingUIItem*> ActiveFloatingUIItems(engine::Transform* target) const;
    engine::Camera* MainCamera() const;
    void PlayMoneyEffect(glm::vec3 worldPos, int amount, bool isInOverlayCanvasObject,
                         engine::Transform* attractorTarget, Data::MoneyType moneyType);
    // Effects at one point stack upward, 150 units apart, while they play.
    void PlayMoneyEffectInCanvas(glm::vec2 localPositionInCanvas, int amount,
                                 engine::Transform* attractorTarget, Data::MoneyType moneyType);
    void PlayPoopClearEffect(glm::vec3 worldPos, bool isInOverlayCanvasObject);
    // Every poop-clear burst still playing goes back to its pool (a room change).
    void ReturnPlayingPoopParticles();
    size_t PlayingPoopParticleCount() const { return playingPoopParticleList.size(); }
    // ---- the bars while the pet sleeps (UIManagerSleep.cpp) ----
    // Asleep in the bedroom: the wake-up time and the three skips; awake: they go.
    void ShowSleepingBottomBar(bool asleep);
    // In the home only: asleep hides the top bar, the care and the mini-game groups; awake shows them.
    void ApplySleepState(bool asleep);
    // The bottom bar's one tap hint, shared by the seated toilet and the evolution waiting for its tap:
    // each shows it with its own words and icon.
    void ShowPressTouchText(bool shown, const std::string& key, const std::string& icon);
    // Which parts of the bars show in which scene (UIManagerScenes.cpp).
    void ApplySceneGroups(SceneName sceneName);

    void Awake() override;
    void OnDestroy() override;

    // ---- badges ----
    // Initialises every badge under root, inactive ones too, each parent before what is below it.
    static void InitializeRedDots(engine::GameObject* root);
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
    // ---- the island's mini-game button on the top bar (UIManagerIsland.cpp) ----
    struct MiniGameUISetting {
        engine::TimeSpan Cooldown;
        bool IsPlayable = false;
        std::shared_ptr<engine::Sprite> Thumbnail;
    };
    // Dresses the button: its playable or unplayable face, the pet's thumbnail on both, the cooldown's
    // countdown from now; it can be pressed only while playable.
    void SetMiniGameUI(const MiniGameUISetting& setting);
    void OnClickMiniGame();
    // The event the button raises; the island listens to it.
    std::shared_ptr<AbstractGameEvent> miniGameClickEvent = std::make_shared<ClickMiniGameUIEvent>();
    bool IsSleepSkipChargeable() const;
    void SetSleepSkipButtonsVisible(bool visible);
    void OnIngameWayPointChanged(IngameWaypoint waypoint);
    void UpdateWaypointRelatedUIItems(IngameWaypoint waypoint);
    // The bathroom's wash hint: shown there while Clearness is below 20, once the first run is over.
    void UpdateWashMeText(IngameWaypoint waypoint);
    // The cleaning gauge's glow, one pulse per cleaning touch.
    void PulseCleaningGauge();
    void SetSoapHintVisible(bool visible);
    void ShowShowerHead();
    void HideShowerHead();

private:
    // ---- floating items over the pet, money and poop-clear effects ----
    using FloatingPool = engine::ObjectPool<engine::Ref<FloatingUIItem>>;
    void BuildFloatingUIItems();
    void CreateFloatingUIItemPools();
    glm::vec2 ToParticleViewPoint(glm::vec3 point, bool isInOverlayCanvasObject) const;
    // Places a taken money effect and plays it; onEnded runs before it goes back to the pool.
    void StartMoneyEffect(engine::GameObject* effect, glm::vec2 at, int amount,
                          engine::Transform* attractorTarget, Data::MoneyType moneyType,
                          std::function<void()> onEnded);
    engine::Task<> RunMoneyEffect(engine::Ref<engine::GameObject> effect, std::function<void()> onEnded);
    engine::Task<> RunPoopClearEffect(engine::Ref<engine::GameObject> effect);
    std::map<FloatingUIItemType, std::unique_ptr<FloatingPool>> objectPools;
    std::map<engine::Transform*, std::vector<engine::Ref<FloatingUIItem>>> activeFloatingUIItems;
    std::map<std::pair<float, float>, int> positionCounters;
    std::deque<engine::Ref<engine::GameObject>> playingPoopParticleList;
    engine::rx::Subscription _poopWaypointSubscription;

    // The care item of a gauge, with its low marker set for value; none (logged) without one.
    CareItem* GaugeItemShowingLow(CareType careType, float value);
    engine::Task<> UpdateFillAmount(CareType careType, engine::Ref<engine::Image> image, float target,
                                    float duration);
    engine::Task<> BlockFor(float duration, int token, std::function<void()> action);
    engine::Task<> OfferLevelUp();
    void ApplyBlocker();
    void ApplyMoney();
    void ApplyLevel(int level, int exp);
    void ResetForTests();
    void ApplyAlerts();
    // The badges follow the records: the mission badge while any mission waits to be claimed, the
    // attendance badge as the attendance record sets it.
    void FollowAlerts();
    void PlayEntryAnimationOnArrival(bool home);

    bool _isInitialized = false;
    bool _isVisible = true;
    std::map<CareType, engine::OwnedRoutine> fillAmountRoutines;
    std::vector<engine::rx::Subscription> _disposables;
    engine::Ref<engine::Image> screenFadeImage;
    engine::Color _blockColor{0, 0, 0, 0};
    bool _fadeActive = false;       // set directly (SetActiveFadeScreen)
    bool _plainBlock = false;       // BlockScreenTouch(true)
    std::vector<int> _blockTokens;  // timed blocks still running
    int _nextToken = 0;
    int _level = 1, _exp = 0;
    engine::OwnedRoutine _levelUpOffer;  // a level-up offer waiting for the frame's end or the blocker
    engine::rx::ReactiveProperty<engine::Ref<engine::Camera>> _mainCameraProperty;
    bool _alertMission = false, _alertAttendance = false;
    engine::Ref<UIAnimationSequence> uIAnimationSequence;
    bool _entryAnimationKnown = false;
    engine::tween::Tween _fadeTween;

    // ---- the evolution view and the evolution show (UIManagerEvolution.cpp) ----
public:
    engine::Ref<EvolutionView> EvolutionViewInstance;
    // The scene's evolution view; it starts closed.
    void AttachEvolutionView(EvolutionView* view);
    void ShowEvolutionView();
    void CloseEvolutionView(bool isRequiredMoveToOriginalRoom);
    bool IsEvolutionViewOpened() const;
    void UpdateEvolutionView();
    void OnClickLevelUpButton();
    void OnClickNewSkinButton();
    void OnClickSkinChangeButton();
    void OnClickEvolutionClose();
    struct LevelUpCost {
        int amount = 0;
        std::string moneyType;
    };
    // The price of the species' next character level; none (logged) without a price row.
    std::optional<LevelUpCost> ParseLevelUpCost(CharacterType cType);
    void GotoStore(int tab);
    void GotoSkinPage();
    engine::Color GetColorFadeScreen() const;
    // The bottom bar while the show waits for the tap: only the touch hint shows.
    void SetReadyEvolution(bool ready);
    void PlayEvolutionFinishMent();
    static constexpr int ShopTabMoney = 1;
    static constexpr int CharInfoTabSkin = 2;

private:
    // A price in "coin" or "gem": whether the player has it, and taking it.
    static bool CanPay(const std::string& moneyType, int amount);
    static bool TryPay(const std::string& moneyType, int amount);
    void ShowGoToStore();
    void EvolutionToast(const std::string& key);
    // Care buttons and the waypoint's views.
    bool _isAdSkipClicked = false;
    engine::tween::Sequence imageSequence{nullptr};
    engine::rx::Subscription _waypointSubscription;
    engine::rx::Subscription _isClearSubscription;
    engine::rx::Subscription _washMeSubscription;

    // ---- the bottom bar's food stock panel (UIManagerFoodInventory.cpp) ----
public:
    // Subscribes the attached bar's panel to the stock's changes, when the bar holds one.
    void SubscribeFoodInventory();

private:
    engine::rx::Subscription _foodInventorySubscription;
};
