/*
 * Keeps a stack of open popups, opens each kind of popup on request and shows toasts from a pool.
 * Popups made in this layer are built on first use and kept in slots; for the others an opener
 * passes its slot to a service interface, and later code reads the same slot to hide the popup or
 * to see whether it is showing. Push and Pop keep the stack, and emptying it runs one queued
 * action. Awake has to run first, since it makes the layers that toasts are parented to.
 */
#include "ui/PopupManager.h"

#include <algorithm>

#include "core/Logger.h"
#include "core/Services.h"
#include "core/boot/SceneController.h"
#include "core/data/CharacterData.h"
#include "core/data/PlayerData.h"
#include "core/data/StaticData.h"
#include "core/localization/Extend.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "ui/IIsland.h"
#include "ui/IMiniGamePopups.h"
#include "ui/IProgressionPopups.h"
#include "ui/IServicePopups.h"
#include "ui/LoadingAnimation.h"
#include "ui/PopupInput.h"
#include "ui/PopupLoading.h"
#include "ui/PopupLook.h"
#include "ui/PopupSelectLanguage.h"
#include "ui/PopupYesNo.h"
#include "ui/RelayPopup.h"
#include "ui/Toast.h"
#include "ui/UnablePlaySetting.h"
#include "ui/evolution/EvolutionUiScene.h"
#include "ui/shop/PopupShop.h"

void PopupManager::Awake() {
    Singleton::Awake();
    // The base Awake can leave this object destroyed; then no canvas, layers or toasts are built
    // on it.
    if (GetGameObject()->IsDestroyed()) return;
    auto* go = GetGameObject();
    auto* root = go->GetComponent<engine::RectTransform>();
    if (!root) root = go->AddComponent<engine::RectTransform>();
    go->AddComponent<engine::Canvas>()->SetSortingOrder(kSortingOrder);
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetMatchWidthOrHeight(0);
    // LayerParent uses the Layer value as an index into _layers, so the order of these names has
    // to follow that enum.
    static const char* names[] = {"PopupLayer1", "PopupLayer2", "PopupLayer3", "PopupLastLayer"};
    for (const char* name : names) {
        auto* layer = engine::GameObject::Create(name, go);
        PopupLook::Stretch(layer->AddComponent<engine::RectTransform>());
        _layers.emplace_back(layer);
    }
    // Comes after the layer loop because MakeToast asks LayerParent for Layer1, which is null
    // while _layers is empty.
    for (int i = 0; i < kToastPoolSize; ++i) MakeToast();
    // The cloud cover lies over every popup.
    _loadingAnimation.Reset(PopupLook::BuildCloudTransition(go)->GetComponent<LoadingAnimation>());
}

// Gives null for a value past the last layer. A negative value turns into a huge size_t and fails
// the same test.
engine::GameObject* PopupManager::LayerParent(Layer layer) const {
    const auto i = static_cast<size_t>(layer);
    return i < _layers.size() ? _layers[i].Get() : nullptr;
}

// ---- the stack ----

void PopupManager::PurgeStack() {
    // Entries are weak in effect: one whose popup is gone tests false. Push and both Pops purge
    // first, so the code after it can rely on live entries.
    std::erase_if(_popupStack, [](const engine::Ref<UIPopup>& p) { return !p; });
}

// Null is ignored, and so is a popup already on the stack: it keeps its old place and is not moved
// to the top.
void PopupManager::Push(UIPopup* popup) {
    if (!popup) return;
    PurgeStack();
    for (const auto& p : _popupStack)
        if (p.Get() == popup) return;
    // Counted before the change so that OnStackCountChanged can compare the two counts.
    const int previous = PopupStackCount();
    _popupStack.emplace_back(popup);
    OnStackCountChanged(previous);
}

// Takes the popup out wherever it stands, not just from the top, and does not hide it. A popup
// that is not on the stack changes nothing and triggers no queued action.
void PopupManager::Pop(UIPopup* popup) {
    PurgeStack();
    auto it = std::find_if(_popupStack.begin(), _popupStack.end(),
                           [popup](const engine::Ref<UIPopup>& p) { return p.Get() == popup; });
    if (it == _popupStack.end()) return;
    const int previous = PopupStackCount();
    _popupStack.erase(it);
    OnStackCountChanged(previous);
}

// Asks the top popup to hide and erases nothing itself; the entry leaves when Pop(UIPopup*) is
// called for it. True therefore means that Hide was called, not that the popup closed. False means
// an empty stack, or a top popup that refuses the back action.
bool PopupManager::Pop(bool isBackAction) {
    PurgeStack();
    if (_popupStack.empty()) return false;
    UIPopup* top = _popupStack.back().Get();
    if (isBackAction && !top->AllowBackAction()) return false;
    top->Hide();
    return true;
}

// Skips dead entries instead of purging them, as a const method cannot change the stack.
int PopupManager::PopupStackCount() const {
    int n = 0;
    for (const auto& p : _popupStack) n += p ? 1 : 0;
    return n;
}

// Searches from the back for the newest live popup; null when there is none.
UIPopup* PopupManager::TopPopup() const {
    for (auto it = _popupStack.rbegin(); it != _popupStack.rend(); ++it)
        if (*it) return it->Get();
    return nullptr;
}

void PopupManager::CloseAll() {
    // A popup whose Hide keeps it open (a mini game asking first) would otherwise hold this for ever, and
    // so would one that opens its question on top each time it is asked: each popup is asked once.
    std::vector<const UIPopup*> asked;
    while (true) {
        const int before = PopupStackCount();
        UIPopup* top = TopPopup();
        // Example: game G answers Hide by opening question Q. G is asked, then Q; if Q closes, G
        // is on top again, is found in the list and the loop ends with G still open. The pointers
        // are only compared, so an entry may outlive its popup.
        if (std::find(asked.begin(), asked.end(), top) != asked.end()) return;
        asked.push_back(top);
        // Ends the loop on an empty stack, where top was null.
        if (!Pop(false)) return;
        // The popup stayed on top and nothing left the stack, so asking further would not get past
        // it.
        if (PopupStackCount() >= before && TopPopup() == top) return;
    }
}

// A shop that has been built is not enough: it has to be on the stack too, as the slot can still
// hold it after it closes.
bool PopupManager::IsActiveShop() const {
    const UIPopup* shop = _shop.Get();
    if (!shop) return false;
    for (const auto& p : _popupStack)
        if (p.Get() == shop) return true;
    return false;
}

// Only queues the action, even when no popup is open: it runs at a later emptying of the stack.
// The same shared object is queued once; two separate objects with equal content both stay.
void PopupManager::AddOnlyOnePopupShowAction(std::shared_ptr<OnlyOnePopupShowAction> showAction) {
    if (!showAction) return;
    if (std::find(OnlyOnePopupShowActionStack.begin(), OnlyOnePopupShowActionStack.end(), showAction) !=
        OnlyOnePopupShowActionStack.end())
        return;
    OnlyOnePopupShowActionStack.push_back(std::move(showAction));
}

// Runs one action each time the count drops to zero, the last added first. With A then B queued,
// the first emptying runs B; if B opens a popup, closing that one runs A.
void PopupManager::OnStackCountChanged(int previous) {
    const int count = PopupStackCount();
    if (count == previous || count > 0 || OnlyOnePopupShowActionStack.empty()) return;
    auto entry = OnlyOnePopupShowActionStack.back();
    // Removed before it runs, because the action may push or pop popups and come back into this
    // method, which must not find the same entry again.
    OnlyOnePopupShowActionStack.pop_back();
    if (entry && entry->GetAction()) entry->GetAction()();
}

// ---- the generic popups ----

PopupYesNo* PopupManager::YesNoInstance() const {
    // Only looks into the slot and may return null, unlike EvolutionConfirm, which builds its
    // popup when there is none.
    return _yesNo.Get<PopupYesNo>();
}
PopupLoading* PopupManager::LoadingInstance() const {
    return _loading.Get<PopupLoading>();
}
PopupInput* PopupManager::InputInstance() const {
    return _input.Get<PopupInput>();
}
PopupYesNo* PopupManager::EvolutionConfirm() {
    return _evolutionConfirm.GetOrCreate<PopupYesNo>(&ui::BuildEvolutionConfirm);
}

void PopupManager::ShowYesNo(const Setting& setting) {
    // Checked before GetOrCreate, so a setting of another type neither builds the popup nor
    // disturbs one that is already up.
    if (!dynamic_cast<const PopupYesNo::YesNoSetting*>(&setting)) return;
    if (auto* popup = _yesNo.GetOrCreate<PopupYesNo>(&PopupLook::BuildYesNo)) {
        popup->Setup(setting);
        popup->Show();
    }
}
void PopupManager::HideYesNo() {
    // Reads the slot without creating, so hiding a popup that was never built does nothing.
    if (auto* popup = YesNoInstance()) popup->Hide();
}
void PopupManager::ShowInput(const Setting& setting) {
    if (auto* popup = _input.GetOrCreate<PopupInput>(&PopupLook::BuildInput)) {
        popup->Setup(setting);
        popup->Show();
    }
}
void PopupManager::ShowLoading(const Setting& setting) {
    if (auto* popup = _loading.GetOrCreate<PopupLoading>(&PopupLook::BuildLoading)) {
        popup->Setup(setting);
        popup->Show();
    }
}
void PopupManager::CloseLoading() {
    if (auto* popup = LoadingInstance()) popup->Hide();
}

// ---- the popups of this layer ----

void PopupManager::ShowShop(int tab) {
    auto* shop = _shop.GetOrCreate<PopupShop>(&ui::BuildShop);
    if (!shop) return;
    shop->Show();
    shop->SetTab(static_cast<ShopTab>(tab));
}
void PopupManager::ShopTabJumpToDataIndex(int index) {
    // Works on a shop that already exists and does not open one; ShowShop has to come first.
    if (auto* shop = _shop.Get<PopupShop>()) shop->ShopTabJumpToDataIndex(index);
}
void PopupManager::ShowEvolutionTree() {
    if (UIPopup* popup = _evolutionTree.GetOrCreate(&ui::BuildEvolutionTree)) popup->Show();
}
void PopupManager::ShowSelectLanguage() {
    if (UIPopup* popup = _selectLanguage.GetOrCreate(&PopupSelectLanguage::Build)) popup->Show();
}

// ---- openers of other layers' popups ----

void PopupManager::ShowComingSoon() {
    if (auto* manager = Instance()) manager->ShowToast(Localization::Extend::ToLocalize("coming_soon"));
}

namespace {
ui::IServicePopups& ServicePopups() {
    return core::Services::Get<ui::IServicePopups>();
}
ui::IProgressionPopups& Progression() {
    return core::Services::Get<ui::IProgressionPopups>();
}
ui::IMiniGamePopups& MiniGames() {
    return core::Services::Get<ui::IMiniGamePopups>();
}
ui::IIsland& Island() {
    return core::Services::Get<ui::IIsland>();
}

// The limit itself is enough to play; only a value below kMinSleepyToPlay is refused.
bool SleepyEnoughToPlay() {
    return Data::StaticData::Character().CareData.GetCareValue(CareType::Sleepy) >=
           PopupManager::kMinSleepyToPlay;
}

// Below the gate the unable-play popup opens instead, and retry runs once the sleep was skipped.
bool PassesSleepinessGate(PopupManager& manager, std::function<void()> retry) {
    if (SleepyEnoughToPlay()) return true;
    manager.ShowUnablePlay(UnablePlaySetting(std::move(retry)));
    return false;
}
// The retry of a refused opener, on the service as it is when the skip is done.
std::function<void()> Retry(void (PopupManager::*open)()) {
    // Holds the member pointer and not a manager, and runs the whole opener again, gate included:
    // a character still too sleepy gets the unable-play popup once more.
    return [open] {
        if (auto* m = PopupManager::Instance()) (m->*open)();
    };
}
}  // namespace

void PopupManager::ShowCharInfo(int tab) {
    Progression().ShowCharInfo(_charInfo, static_cast<ui::CharInfoTabPage>(tab));
}
void PopupManager::ShowOption() {
    ServicePopups().ShowOption(_option);
}
void PopupManager::ShowMiniGames() {
    MiniGames().ShowMiniGames(_miniGames);
}
void PopupManager::ShowGame() {
    if (PassesSleepinessGate(*this, Retry(&PopupManager::ShowGame))) MiniGames().ShowGame(_cookieTower);
}
void PopupManager::ShowMatchingGame() {
    if (PassesSleepinessGate(*this, Retry(&PopupManager::ShowMatchingGame)))
        MiniGames().ShowMatchingGame(_matchingGame);
}
void PopupManager::ShowPairingCards() {
    if (PassesSleepinessGate(*this, Retry(&PopupManager::ShowPairingCards)))
        MiniGames().ShowPairingCards(_pairingCards);
}
void PopupManager::ShowFootballGame() {
    if (PassesSleepinessGate(*this, Retry(&PopupManager::ShowFootballGame)))
        MiniGames().ShowFootballGame(_footballGame);
}

namespace {
// Home counts only once its scene has finished loading; without a scene controller the answer is
// no.
bool InHome() {
    auto* scenes = SceneController::HasInstance() ? SceneController::Instance() : nullptr;
    return scenes && scenes->CurrentSceneName() == SceneName::Ingame && !scenes->IsLoading();
}
}  // namespace

void PopupManager::ShowAvoidPoops(bool onSleepTimeSkipped, int prevLevel) {
    // Read before the gate and copied into the retry, so the retry can tell whether the skip
    // raised the level. Refused at level 4 and raised to 5, it calls ShowAvoidPoops(true, 4),
    // finds 4 < 5 and waits if the level-up popup is showing.
    const int level = Data::StaticData::Player().GetLevel();
    if (!PassesSleepinessGate(*this, [level] {
            if (auto* m = PopupManager::Instance()) m->ShowAvoidPoops(true, level);
        }))
        return;
    if (onSleepTimeSkipped) {
        // The game plays in the living room: a retry that finds the player elsewhere opens nothing.
        if (!InHome()) return;
        // The skip raised the level and its popup shows now: the game comes after it. A level-up popup
        // that is not showing may never come, so nothing waits for it.
        if (prevLevel < level && _levelUpEvent.IsActive()) {
            _avoidPoopsWait =
                engine::OwnedRoutine::Start(this, [this] { return WaitForLevelUpThenAvoidPoops(); });
            return;
        }
    }
    // Reached by a direct call that passes the gate, or by a retry at home with no level-up popup
    // to wait for.
    MiniGames().ShowAvoidPoops(_avoidPoops);
}

engine::Task<> PopupManager::WaitForLevelUpThenAvoidPoops() {
    // A scene change ends the wait as well; the game then stays closed.
    co_await engine::Until([this] { return !_levelUpEvent.IsActive() || !InHome(); });
    // The wait ends for either reason, so the scene is tested again to tell a closed popup from a
    // departure. Sleepiness is not tested a second time.
    if (!InHome()) co_return;
    MiniGames().ShowAvoidPoops(_avoidPoops);
}

UIPopup* PopupManager::ShowUnablePlay(const Setting& setting) {
    return MiniGames().ShowUnablePlay(_unablePlay, setting);
}
UIPopup* PopupManager::ShowMiniGameReward(const Setting& setting) {
    return MiniGames().ShowMiniGameReward(_miniGameReward, setting);
}
UIPopup* PopupManager::ShowOfflineReward(const Setting& setting) {
    return Progression().ShowOfflineReward(_offlineReward, setting);
}
// Fills the slot that ShowAvoidPoops and its waiting routine watch to hold the game back.
UIPopup* PopupManager::ShowLevelUpEvent(int level, const Data::LevelRewards& levelRewards) {
    return Progression().ShowLevelUpEvent(_levelUpEvent, level, levelRewards);
}
void PopupManager::ShowPlayerLevel() {
    Progression().ShowPlayerLevel(_playerLevel);
}
void PopupManager::ShowDailyMission() {
    Progression().ShowDailyMission(_dailyMission);
}
void PopupManager::ShowCharCollection() {
    Progression().ShowCharCollection(_charCollection);
}
UIPopup* PopupManager::ShowAttendanceCheck() {
    return Progression().ShowAttendanceCheck(_attendanceCheck);
}
void PopupManager::ShowGetFoodEvent(const std::vector<std::string>& foodIDs,
                                    const std::vector<int>& foodCounts) {
    Progression().ShowGetFoodEvent(_getFoodEvent, foodIDs, foodCounts);
}
void PopupManager::ShowGemInducingPurchase(const std::string& content, int gemAmount,
                                           std::function<void()> onBuySucceed, std::function<void()> onClosed,
                                           bool hideOnClickDimmed) {
    // The struct is filled by position, so these values have to keep the order of its fields.
    Progression().ShowGemInducingPurchase(_gemInducingPurchase,
                                          ui::GemInducingPurchase{content, gemAmount, std::move(onBuySucceed),
                                                                  std::move(onClosed), hideOnClickDimmed});
}
void PopupManager::ShowBugReport() {
    ServicePopups().ShowBugReport(_bugReport);
}
void PopupManager::ShowScreenShot(const Setting& setting) {
    ServicePopups().ShowScreenShot(_screenShot, setting);
}
void PopupManager::ShowSpot(CollectiblesLand::Scripts::Item::CollectiblesLevel* item,
                            std::function<void()> onHide) {
    Island().ShowSpot(_spot, item, std::move(onHide));
}
void PopupManager::HideSpot() {
    if (UIPopup* popup = _spot.Get()) popup->Hide();
}
void PopupManager::ShowOpenItem() {
    Island().ShowOpenItem(_openItem);
}
void PopupManager::ShowOpenItemList(
    const std::vector<CollectiblesLand::Scripts::Item::CollectiblesItem*>& items) {
    Island().ShowOpenItemList(_openItemList, items);
}
void PopupManager::CloseOpenItemList() {
    if (UIPopup* popup = _openItemList.Get()) popup->Hide();
}

// ---- toasts ----

PopupToast* PopupManager::MakeToast() {
    auto* toast = PopupLook::BuildToast(LayerParent(Layer::Layer1));
    // Inactive is what marks a toast as free for TakeToast.
    toast->GetGameObject()->SetActive(false);
    toastPool.emplace_back(toast);
    return toast;
}

// Reuses the first inactive toast. When all are active the pool grows by one, and the new toast
// stays in it for later calls.
PopupToast* PopupManager::TakeToast() {
    for (const auto& t : toastPool)
        if (t && !t->GetGameObject()->ActiveSelf()) return t.Get();
    return MakeToast();
}

Toast* PopupManager::ShowToast(const std::string& message, bool /*visibleDim*/, UIAudioType audioType,
                               bool withParticle) {
    PopupToast* toast = TakeToast();
    auto* go = toast->GetGameObject();
    go->SetActive(false);
    // A reused toast may still carry the position, rotation and scale its last run left, so all
    // three are reset before the new fade.
    if (auto* rt = go->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({0.f, 0.f});
    // The glm constructor takes w first, so this is the identity rotation.
    go->GetTransform()->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    go->GetTransform()->SetLocalScale(glm::vec3(1.f));
    popupToast.Reset(toast);
    toast->SetMessage(message);
    toast->SetParticle(withParticle);
    toast->SetSound(audioType);
    // One toast shows at a time: the previous one is switched off at once, which also frees it for
    // the pool. This has to come before StartFade, since the toast taken may be the current one
    // itself.
    if (auto* current = currentToast.Get()) current->GetGameObject()->SetActive(false);
    currentToast.Reset(toast);
    toast->StartFade();
    return toast;
}

Toast* PopupManager::CurrentToast() const {
    return currentToast.Get();
}
void PopupManager::SetCurrentToast(Toast* toast) {
    // Changes only the record; the toast held before is not switched off, as ShowToast does.
    currentToast.Reset(toast);
}

// ---- the relay ----

void PopupManager::ShowRelayPopup(std::function<void()> onFinished, std::vector<RelayInfo> infos) {
    // This pointer is local, so the relay outlives the call only while something reached through
    // Start holds a share of it.
    auto relay = std::make_shared<RelayPopup>(infos);
    relay->Start(std::move(onFinished));
}
