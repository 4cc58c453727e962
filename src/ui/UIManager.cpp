/*
 * Connects player, care, scene and camera state to the top and bottom bars, and owns a full-screen
 * image used both for fades and for blocking touch. Awake builds the canvas and that image, and
 * Init subscribes to the data and events. AttachViews takes over a scene's bars and pushes the
 * current state into them, so bars may arrive before or after Init. Each care gauge fills through
 * its own routine, and the blocking image is active while at least one of several requests for it
 * holds.
 */
#include "ui/UIManager.h"

#include <algorithm>
#include <cmath>

#include "core/EvolutionViewState.h"
#include "core/ExtendClass.h"
#include "core/Logger.h"
#include "core/boot/GameManager.h"
#include "core/boot/SceneController.h"
#include "core/data/CharacterData.h"
#include "core/data/PlayerData.h"
#include "core/data/StaticData.h"
#include "pet/VisualController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/tween/Factory.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/world/Camera.h"
#include "ui/AnimatedValueTextController.h"
#include "ui/LoadingAnimation.h"
#include "ui/MoneyUIInitializer.h"
#include "ui/PopupLook.h"
#include "ui/PopupManager.h"
#include "ui/UIAnimationSequence.h"

namespace {
// Drives both the subscriptions in Init and the refresh in SetAllCareGaugesInstantly; a care type
// left out gets neither.
constexpr CareType kCareTypes[] = {CareType::Play, CareType::Hungry, CareType::Sleepy, CareType::Clearness};
}

void UIManager::Awake() {
    Singleton::Awake();
    // The base call can end with this object destroyed, in which case no canvas or child is built.
    if (GetGameObject()->IsDestroyed()) return;
    auto* go = GetGameObject();
    if (!go->GetComponent<engine::RectTransform>()) go->AddComponent<engine::RectTransform>();
    go->AddComponent<engine::Canvas>()->SetSortingOrder(900);
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->SetReferenceResolution({1080, 1920});
    // A match of 0 scales by width alone: 1080 units span the screen's width, and the height in
    // units varies with its shape.
    scaler->SetMatchWidthOrHeight(0);
    // Money effects fly over the bars, under the fade screen.
    auto* particles = PopupLook::Node("ParticleView", go);
    PopupLook::Stretch(particles->GetComponent<engine::RectTransform>());
    ParticleViewInstance.Reset(particles->GetComponent<engine::RectTransform>());
    BuildFloatingUIItems();
    // Later siblings draw on top, so this node is created after the particle view. It starts
    // transparent and inactive until ApplyBlocker turns it on.
    auto* fade = PopupLook::Node("ScreenFade", go);
    PopupLook::Stretch(fade->GetComponent<engine::RectTransform>());
    auto* image = fade->AddComponent<engine::Image>();
    image->SetColor({0, 0, 0, 0});
    screenFadeImage.Reset(image);
    fade->SetActive(false);
}

void UIManager::OnDestroy() {
    _disposables.clear();
    _poopWaypointSubscription.Dispose();
    _waypointSubscription.Dispose();
    _isClearSubscription.Dispose();
    _washMeSubscription.Dispose();
    // These events belong to the SceneController class and not to an instance, so they can outlive
    // this object and its handlers must be taken off here.
    SceneController::onSceneChanged -= {this, &UIManager::OnSceneChanged};
    SceneController::onLoadingStateChanged -= {this, &UIManager::OnLoadingStateChanged};
}

void UIManager::OnLoadingStateChanged(bool isEnterLoading) {
    SetUIVisibility(!isEnterLoading);
}

void UIManager::OnSceneChanged(SceneName sceneName) {
    // A level-up waiting for the blocker belongs to the scene it came in; its levels stay pending.
    _levelUpOffer.Reset();
    SetUIVisibility(true);
    ApplySceneGroups(sceneName);
}

void UIManager::Init() {
    // A second run would double the subscriptions and event handlers below.
    if (_isInitialized) return;
    _isInitialized = true;
    SetMainCameraProperty();
    ApplyBlocker();
    CreateFloatingUIItemPools();
    _poopWaypointSubscription = VisualController::CurrentIngameWaypoint().Subscribe(
        [this](const IngameWaypoint&) { ReturnPlayingPoopParticles(); });
    // Opening the evolution view clears every item over the pet.
    _disposables.push_back(EvolutionViewStatus::Subscribe([this](const EvolutionViewStatus::StatePtr& state) {
        if (state && state->IsOpened) RemoveAllFloatingUIItems();
    }));
    auto& player = Data::StaticData::Player();
    _disposables.push_back(player.SubscribeCoin([this](const int&) { ApplyMoney(); }));
    _disposables.push_back(player.SubscribeGem([this](const int&) { ApplyMoney(); }));
    _disposables.push_back(player.SubscribeLevelNExp([this](int level, int exp) { ApplyLevel(level, exp); }));
    _disposables.push_back(player.SubscribeLevelUpEvent(
        [this](int level, const Data::LevelRewards* rewards) { OnLevelUp(level, rewards); }));
    auto& care = Data::StaticData::Character().CareData;
    // Care values are percentages and gauges take fractions, so 75 becomes 0.75.
    for (CareType type : kCareTypes)
        _disposables.push_back(care.SubscribeCareValue(
            type, [this, type](const int& v) { SetCareGauge(type, static_cast<float>(v) * 0.01f); }));
    _disposables.push_back(care.SubscribeIsSleep([this](const bool& asleep) { ApplySleepState(asleep); }));
    FollowAlerts();
    SceneController::onSceneChanged += {this, &UIManager::OnSceneChanged};
    SceneController::onLoadingStateChanged += {this, &UIManager::OnLoadingStateChanged};
    if (auto* gm = GameManager::Instance())
        gm->AddBackFunction(GameManager::BackAction(this, &UIManager::OnEscapeKeyPreesed), 0);
    // Covers bars attached before Init; AttachViews does the same for bars that come later.
    BindCareButtons();
}

// Both arguments are ignored, because OfferLevelUp reads the level and its rewards from the player
// when it is ready to show them.
void UIManager::OnLevelUp(int, const Data::LevelRewards*) {
    // One offer at a time: it shows the lowest pending level, whichever level-ups came meanwhile.
    if (_levelUpOffer.IsRunning()) return;
    // Holding the handle lets OnSceneChanged cancel an offer that is still waiting.
    _levelUpOffer = engine::OwnedRoutine::Start(this, [this] { return OfferLevelUp(); });
}

engine::Task<> UIManager::OfferLevelUp() {
    // The blocker may come up later in the same step (the toilet's flush raises it after the care it pays).
    co_await engine::EndOfFrame();
    // Only an offer that had to wait checks the scene again, since the scene may have changed or
    // begun loading meanwhile. An offer that finds no blocker goes straight to the popup.
    if (IsBlockScreen()) {
        co_await engine::While([this] { return IsBlockScreen(); });
        auto* scenes = SceneController::HasInstance() ? SceneController::Instance() : nullptr;
        if (!scenes || scenes->CurrentSceneName() != SceneName::Ingame || scenes->IsLoading()) co_return;
    }
    const auto& player = Data::StaticData::Player();
    if (auto* popups = PopupManager::Instance())
        popups->ShowLevelUpEvent(player.GetLevel(), player.GetLevelRewards(player.GetLevel()));
}

void UIManager::AttachViews(TopView* top, BottomView* bottom) {
    TopViewInstance.Reset(top);
    BottomViewInstance.Reset(bottom);
    SetUIVisibility(_isVisible);
    ApplyMoney();
    // Replays the last values ApplyLevel received, so new bars show them without waiting for the
    // next player event.
    ApplyLevel(_level, _exp);
    // New bars jump to the current care values instead of animating from the fill the scene gave
    // them.
    if (_isInitialized) SetAllCareGaugesInstantly();
    ApplySleepState(Data::StaticData::Character().CareData.GetIsSleep());
    ApplyAlerts();
    if (_isInitialized) BindCareButtons();
}

void UIManager::SetUIVisibility(bool visible) {
    // Remembered so that bars attached later take the same visibility.
    _isVisible = visible;
    SetTopUIVisibility(visible);
    SetBottomUIVisibility(visible);
}
void UIManager::SetTopUIVisibility(bool visible) {
    if (auto* top = TopViewInstance.Get()) top->SetVisible(visible);
}
void UIManager::SetBottomUIVisibility(bool visible) {
    if (auto* bottom = BottomViewInstance.Get()) bottom->SetVisible(visible);
}

// Completes at once when there is no popup manager or no cloud animation, so awaiting it does not
// depend on either.
engine::Task<> UIManager::LoadingCloudIn() {
    if (auto* popups = PopupManager::Instance())
        if (auto* clouds = popups->GetLoadingAnimation()) co_await clouds->CloudIn();
}
engine::Task<> UIManager::LoadingCloudOut() {
    if (auto* popups = PopupManager::Instance())
        if (auto* clouds = popups->GetLoadingAnimation()) co_await clouds->CloudOut();
}

void UIManager::ApplyMoney() {
    auto* top = TopViewInstance.Get();
    if (!top) return;
    // The counters follow the player's money themselves once initialised.
    for (UIItem* item : {top->Coin.Get(), top->Gem.Get()})
        if (auto* counter = item ? item->GetGameObject()->GetComponent<MoneyUIInitializer>() : nullptr)
            counter->Init();
}

float UIManager::LevelGaugeFill(int exp, int needExp) {
    // A need of zero or less counts as a full gauge and keeps the division below valid. Otherwise
    // 30 of 120 gives 0.25, and 150 of 120 is clamped to 1.
    if (needExp <= 0) return 1.f;
    return std::clamp(static_cast<float>(exp) / static_cast<float>(needExp), 0.f, 1.f);
}

void UIManager::ApplyLevel(int level, int exp) {
    // Stored before the early return below, so values that arrive while no top bar exists are not
    // lost.
    _level = level;
    _exp = exp;
    const int need = Data::StaticData::Player().GetNeedExp();
    CustomLogger::Logger::Log("UIManager.Subscribes() - level: " + std::to_string(level) +
                              "\nexp: " + std::to_string(exp) + "\nmax exp: " + std::to_string(need));
    auto* top = TopViewInstance.Get();
    if (!top || !top->LevelInfo) return;
    // The key is counted first because GetText logs an error for a missing one, and here the text
    // and the gauge are optional.
    if (auto* text = top->LevelInfo->texts.count("level") ? top->LevelInfo->GetText("level") : nullptr)
        text->SetText(ExtendClass::ToNumber(level));
    if (auto* gauge = top->LevelInfo->images.count("gauge") ? top->LevelInfo->GetImage("gauge") : nullptr)
        gauge->SetFillAmount(LevelGaugeFill(exp, need));
}

// ---- care gauges ----

float UIManager::CalculateDuration(float currentFillAmount, float targetFillAmount) {
    // A full sweep takes half a second: 0.2 to 0.8 takes 0.3 s, while 0.5 to 0.6 would take 0.05 s
    // and is raised to 0.1. The floor also keeps UpdateFillAmount from dividing by zero.
    return std::max(std::abs(targetFillAmount - currentFillAmount) * 0.5f, 0.1f);
}

bool UIManager::IsFilling(CareType careType) const {
    // An entry can stay in the map after its fill has finished, so finding one is not enough.
    auto it = fillAmountRoutines.find(careType);
    return it != fillAmountRoutines.end() && it->second.IsRunning();
}

// Common first half of both gauge setters: finds the item and shows or hides its low overlay
// through alpha, with a value equal to the threshold counting as low. A missing bar gives null
// silently; a bar without the item or its gauge gives null with an error logged.
CareItem* UIManager::GaugeItemShowingLow(CareType careType, float value) {
    auto* bottom = BottomViewInstance.Get();
    CareItem* item = bottom ? bottom->GetCareItem(careType) : nullptr;
    if (!item || !item->ImgCareGauge) {
        if (bottom) CustomLogger::Logger::LogError("CareItem null");
        return nullptr;
    }
    if (auto* low = item->ImgCareLowGauge.Get())
        low->SetColor(low->GetColor().WithAlpha(value <= LowThreshold ? 1.f : 0.f));
    return item;
}

void UIManager::SetCareGauge(CareType careType, float value) {
    CareItem* item = GaugeItemShowingLow(careType, value);
    if (!item) return;
    // Read before the new routine starts, since that routine writes the fill. If an earlier fill
    // is under way this is the point it has reached, so the gauge goes on from there without a
    // jump.
    const float previous = item->ImgCareGauge->FillAmount();
    const float duration = CalculateDuration(previous, value);
    // Replacing the handle stops a fill under way, so only the newest value moves the gauge.
    fillAmountRoutines[careType] =
        engine::OwnedRoutine::Start(this, [this, careType, image = item->ImgCareGauge, value, duration]() {
            return UpdateFillAmount(careType, image, value, duration);
        });
    // Any rise shows the arrow and the percent text, but a fall has to be larger than 0.1. From
    // 0.80 to 0.75 only the gauge moves; from 0.80 to 0.65 the down arrow plays too.
    if (previous < value) {
        item->StopArrows();
        item->PlayUpArrow();
        item->PercentTextAppearAnimation(static_cast<int>(std::lround(previous * 100.f)),
                                         static_cast<int>(std::lround(value * 100.f)));
    } else if (previous > value && value < previous - 0.1f) {
        item->StopArrows();
        item->PlayDownArrow();
        item->PercentTextAppearAnimation(static_cast<int>(std::lround(previous * 100.f)),
                                         static_cast<int>(std::lround(value * 100.f)));
    }
}

engine::Task<> UIManager::UpdateFillAmount(CareType careType, engine::Ref<engine::Image> image, float target,
                                           float duration) {
    if (!image) co_return;
    const float initial = image->FillAmount();
    float elapsed = 0.f;
    while (true) {
        // Checked again after each wait, because the image can be destroyed between frames.
        if (!image) co_return;
        // The last write is the exact target, made one frame after the time is used up. With a
        // duration of 0.1 and frames of 0.04 s the gauge covers 40%, 80% and 100% of the way, then
        // is set to the target and the loop ends.
        if (elapsed >= duration) {
            image->SetFillAmount(target);
            break;
        }
        elapsed += engine::Time::deltaTime();
        image->SetFillAmount(initial + std::clamp(elapsed / duration, 0.f, 1.f) * (target - initial));
        co_await engine::NextFrame();
    }
    (void)careType;
}

void UIManager::SetCareGaugeInstantly(CareType careType, float value) {
    CareItem* item = GaugeItemShowingLow(careType, value);
    if (!item) return;
    // Dropping the handle stops a fill under way, which would otherwise overwrite this value on
    // its next frame.
    fillAmountRoutines.erase(careType);
    item->ImgCareGauge->SetFillAmount(value);
}

void UIManager::SetAllCareGaugesInstantly() {
    const auto& care = Data::StaticData::Character().CareData;
    for (CareType type : kCareTypes)
        SetCareGaugeInstantly(type, static_cast<float>(care.GetCareValue(type)) * 0.01f);
}

void UIManager::SetWakeupTimeText(const std::string& text) {
    auto* bottom = BottomViewInstance.Get();
    // A bar without the wake-up item is passed over silently, whereas an item without the text
    // logs an error through GetText.
    if (!bottom || !bottom->WakeupTime) return;
    if (auto* t = bottom->WakeupTime->GetText("WakeupTime")) t->SetText(text);
}

// ---- fade screen and touch blocks ----

void UIManager::ApplyBlocker() {
    // Three independent requests can keep the image active: a fade, a plain block and timed
    // blocks. Ending one does not lift the others.
    auto* image = screenFadeImage.Get();
    if (!image) return;
    image->GetGameObject()->SetActive(_fadeActive || _plainBlock || !_blockTokens.empty());
}

void UIManager::SetActiveFadeScreen(bool active) {
    _fadeActive = active;
    // Turning the fade screen off also ends a plain block, and BlockScreenTouch(false) ends the
    // fade in the same way. Timed blocks are left to run out by themselves.
    if (!active) _plainBlock = false;
    ApplyBlocker();
}
void UIManager::SetColorFadeScreen(const engine::Color& color) {
    if (auto* image = screenFadeImage.Get()) image->SetColor(color);
}
void UIManager::BlockScreenTouch(bool isBlock, std::optional<engine::Color> color) {
    // Without a colour the image is fully transparent, so touches can be blocked with nothing to
    // see.
    SetColorFadeScreen(color.value_or(engine::Color{0, 0, 0, 0}));
    _plainBlock = isBlock;
    if (!isBlock) _fadeActive = false;
    ApplyBlocker();
}
void UIManager::BlockScreenTouchForDuration(float duration, std::optional<engine::Color> color,
                                            std::function<void()> action) {
    SetColorFadeScreen(color.value_or(engine::Color{0, 0, 0, 0}));
    // Each timed block has its own number, so overlapping ones end separately. If one of 2 s and
    // one of 5 s start together, the screen stays blocked for 5 s.
    const int token = ++_nextToken;
    _blockTokens.push_back(token);
    ApplyBlocker();
    StartRoutine([this, duration, token, action = std::move(action)]() mutable {
        return BlockFor(duration, token, std::move(action));
    });
}
engine::Task<> UIManager::BlockFor(float duration, int token, std::function<void()> action) {
    co_await engine::Seconds(duration);
    // The action runs while this block's token is still held, so a new block it raises follows on
    // without a gap.
    if (action) action();
    std::erase(_blockTokens, token);
    ApplyBlocker();
}
bool UIManager::IsBlockScreen() const {
    // Reads the image's active flag, so a fade counts as a block too, and OfferLevelUp waits for
    // it.
    return screenFadeImage && screenFadeImage->GetGameObject()->ActiveSelf();
}

engine::tween::Tween UIManager::FadeToScreen(float alpha, float duration, std::function<void()> onComplete) {
    // Ends the previous fade so that two tweens never write the alpha together. Only the alpha is
    // animated here: activating the image is left to SetActiveFadeScreen or one of the blocks.
    _fadeTween.Kill();
    engine::Image* image = screenFadeImage.Get();
    if (!image) {
        // No screen to fade: the caller's follow-up still runs.
        if (onComplete) onComplete();
        return {};
    }
    engine::Ref<engine::Image> ref(image);
    _fadeTween = engine::tween::To([ref] { return ref->GetColor().a; },
                                   [ref](float a) { ref->SetColor(ref->GetColor().WithAlpha(a)); }, alpha,
                                   std::max(duration, 0.f))
                     .SetEase(engine::tween::Ease::Linear)
                     .SetLink(*image->GetGameObject());
    if (onComplete) _fadeTween.OnComplete(std::move(onComplete));
    return _fadeTween;
}

void UIManager::SetMainCameraProperty(engine::Camera* mainCam) {
    _mainCameraProperty.SetValue(engine::Ref<engine::Camera>(mainCam));
}

engine::rx::Subscription UIManager::SubscribeMainCameraChange(
    std::function<void(engine::Camera*)> action) const {
    // Subscribers receive a plain pointer, which is null when no camera is set or the camera is
    // gone.
    return _mainCameraProperty.Subscribe(
        [action = std::move(action)](const engine::Ref<engine::Camera>& camera) { action(camera.Get()); });
}

bool UIManager::OnEscapeKeyPreesed() {
    return MoveBack(true);
}
bool UIManager::MoveBack(bool isEscape) {
    // Popups come first: the evolution view closes only when no popup was popped. False tells the
    // caller that nothing here used the back action.
    if (auto* popups = PopupManager::Instance(); popups && popups->Pop(isEscape)) return true;
    if (IsEvolutionViewOpened()) {
        CloseEvolutionView(true);
        return true;
    }
    return false;
}

void MainUiRoot::Start() {
    // The bars are attached before the red dots are set up, then again below once the shower view
    // and entry animation are known, which applies the current state to them a second time.
    if (auto* manager = UIManager::Instance()) manager->AttachViews(top.Get(), bottom.Get());
    UIManager::InitializeRedDots(GetGameObject());
    if (auto* manager = UIManager::Instance()) {
        manager->ShowerViewInstance = shower;
        manager->AttachEntryAnimation(entryAnimation.Get());
        manager->AttachViews(top.Get(), bottom.Get());
    }
}
