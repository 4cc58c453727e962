#include "ui/PopupManager.h"

#include <algorithm>

#include "core/Logger.h"
#include "core/data/CharacterData.h"
#include "core/data/PlayerData.h"
#include "core/data/StaticData.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "ui/LoadingAnimation.h"
#include "ui/PopupInput.h"
#include "ui/PopupLoading.h"
#include "ui/PopupLook.h"
#include "ui/PopupYesNo.h"
#include "ui/RelayPopup.h"
#include "ui/Toast.h"

namespace {
std::map<std::string, PopupManager::Template>& Templates() {
    static std::map<std::string, PopupManager::Template> templates;
    return templates;
}
std::map<std::string, PopupManager::Opener>& Openers() {
    static std::map<std::string, PopupManager::Opener> openers;
    return openers;
}
constexpr const char* kYesNo = "PopupYesNo";
constexpr const char* kInput = "PopupInput";
constexpr const char* kLoading = "PopupLoading";

void EnsureGenericTemplates() {
    auto& t = Templates();
    if (!t.count(kYesNo)) t[kYesNo] = {PopupManager::Layer::Layer3, &PopupLook::BuildYesNo};
    if (!t.count(kInput)) t[kInput] = {PopupManager::Layer::Layer2, &PopupLook::BuildInput};
    if (!t.count(kLoading)) t[kLoading] = {PopupManager::Layer::Last, &PopupLook::BuildLoading};
}
}  // namespace

void PopupManager::RegisterTemplate(const std::string& kind, Template popupTemplate) {
    Templates()[kind] = std::move(popupTemplate);
}
bool PopupManager::HasTemplate(const std::string& kind) {
    EnsureGenericTemplates();
    return Templates().count(kind) > 0;
}
void PopupManager::RegisterOpener(const std::string& name, Opener opener) {
    Openers()[name] = std::move(opener);
}
void PopupManager::UnregisterOpener(const std::string& name) {
    Openers().erase(name);
}
bool PopupManager::HasOpener(const std::string& name) {
    return Openers().count(name) > 0;
}
void PopupManager::ResetRegistries() {
    Templates().clear();
    Openers().clear();
}

void PopupManager::Awake() {
    Singleton::Awake();
    if (GetGameObject()->IsDestroyed()) return;
    auto* go = GetGameObject();
    auto* root = go->GetComponent<engine::RectTransform>();
    if (!root) root = go->AddComponent<engine::RectTransform>();
    go->AddComponent<engine::Canvas>()->SetSortingOrder(kSortingOrder);
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetMatchWidthOrHeight(0);
    static const char* names[] = {"PopupLayer1", "PopupLayer2", "PopupLayer3", "PopupLastLayer"};
    for (const char* name : names) {
        auto* layer = engine::GameObject::Create(name, go);
        PopupLook::Stretch(layer->AddComponent<engine::RectTransform>());
        _layers.emplace_back(layer);
    }
    for (int i = 0; i < kToastPoolSize; ++i) MakeToast();
    // The cloud cover lies over every popup.
    _loadingAnimation.Reset(PopupLook::BuildCloudTransition(go)->GetComponent<LoadingAnimation>());
}

engine::GameObject* PopupManager::LayerParent(Layer layer) const {
    const auto i = static_cast<size_t>(layer);
    return i < _layers.size() ? _layers[i].Get() : nullptr;
}

// ---- the stack ----

void PopupManager::PurgeStack() {
    std::erase_if(_popupStack, [](const engine::Ref<UIPopup>& p) { return !p; });
}

void PopupManager::Push(UIPopup* popup) {
    if (!popup) return;
    PurgeStack();
    for (const auto& p : _popupStack)
        if (p.Get() == popup) return;
    const int previous = PopupStackCount();
    _popupStack.emplace_back(popup);
    OnStackCountChanged(previous);
}

void PopupManager::Pop(UIPopup* popup) {
    PurgeStack();
    auto it = std::find_if(_popupStack.begin(), _popupStack.end(),
                           [popup](const engine::Ref<UIPopup>& p) { return p.Get() == popup; });
    if (it == _popupStack.end()) return;
    const int previous = PopupStackCount();
    _popupStack.erase(it);
    OnStackCountChanged(previous);
}

bool PopupManager::Pop(bool isBackAction) {
    PurgeStack();
    if (_popupStack.empty()) return false;
    UIPopup* top = _popupStack.back().Get();
    if (isBackAction && !top->AllowBackAction()) return false;
    top->Hide();
    return true;
}

int PopupManager::PopupStackCount() const {
    int n = 0;
    for (const auto& p : _popupStack) n += p ? 1 : 0;
    return n;
}

UIPopup* PopupManager::TopPopup() const {
    for (auto it = _popupStack.rbegin(); it != _popupStack.rend(); ++it)
        if (*it) return it->Get();
    return nullptr;
}

void PopupManager::CloseAll() {
    // A popup whose Hide keeps it open (a mini game asking first) would otherwise hold this for ever.
    while (true) {
        const int before = PopupStackCount();
        UIPopup* top = TopPopup();
        if (!Pop(false)) return;
        if (PopupStackCount() >= before && TopPopup() == top) return;
    }
}

bool PopupManager::IsActiveShop() const {
    auto it = _instances.find("PopupShop");
    if (it == _instances.end() || !it->second) return false;
    for (const auto& p : _popupStack)
        if (p.Get() == it->second.Get()) return true;
    return false;
}

void PopupManager::AddOnlyOnePopupShowAction(std::shared_ptr<OnlyOnePopupShowAction> showAction) {
    if (!showAction) return;
    if (std::find(OnlyOnePopupShowActionStack.begin(), OnlyOnePopupShowActionStack.end(), showAction) !=
        OnlyOnePopupShowActionStack.end())
        return;
    OnlyOnePopupShowActionStack.push_back(std::move(showAction));
}

void PopupManager::OnStackCountChanged(int previous) {
    const int count = PopupStackCount();
    if (count == previous || count > 0 || OnlyOnePopupShowActionStack.empty()) return;
    auto entry = OnlyOnePopupShowActionStack.back();
    OnlyOnePopupShowActionStack.pop_back();
    if (entry && entry->GetAction()) entry->GetAction()();
}

// ---- instances ----

UIPopup* PopupManager::PopupInstance(const std::string& kind) const {
    auto it = _instances.find(kind);
    return it == _instances.end() ? nullptr : it->second.Get();
}

UIPopup* PopupManager::GetOrCreate(const std::string& kind) {
    if (UIPopup* existing = PopupInstance(kind)) return existing;
    EnsureGenericTemplates();
    auto it = Templates().find(kind);
    if (it == Templates().end() || !it->second.build) {
        CustomLogger::Logger::LogError("PopupManager: no template for the popup " + kind);
        return nullptr;
    }
    UIPopup* popup = it->second.build(LayerParent(it->second.layer));
    if (popup) _instances[kind].Reset(popup);
    return popup;
}

PopupYesNo* PopupManager::YesNoInstance() const {
    return dynamic_cast<PopupYesNo*>(PopupInstance(kYesNo));
}
PopupLoading* PopupManager::LoadingInstance() const {
    return dynamic_cast<PopupLoading*>(PopupInstance(kLoading));
}
PopupInput* PopupManager::InputInstance() const {
    return dynamic_cast<PopupInput*>(PopupInstance(kInput));
}

void PopupManager::ShowYesNo(const Setting& setting) {
    if (!dynamic_cast<const PopupYesNo::YesNoSetting*>(&setting)) return;
    if (auto* popup = dynamic_cast<PopupYesNo*>(GetOrCreate(kYesNo))) {
        popup->Setup(setting);
        popup->Show();
    }
}
void PopupManager::HideYesNo() {
    if (auto* popup = YesNoInstance()) popup->Hide();
}
void PopupManager::ShowInput(const Setting& setting) {
    if (auto* popup = dynamic_cast<PopupInput*>(GetOrCreate(kInput))) {
        popup->Setup(setting);
        popup->Show();
    }
}
void PopupManager::ShowLoading(const Setting& setting) {
    if (auto* popup = dynamic_cast<PopupLoading*>(GetOrCreate(kLoading))) {
        popup->Setup(setting);
        popup->Show();
    }
}
void PopupManager::CloseLoading() {
    if (auto* popup = LoadingInstance()) popup->Hide();
}

// ---- openers of other layers' popups ----

UIPopup* PopupManager::Open(const std::string& name, const OpenArgs& args) {
    auto it = Openers().find(name);
    if (it == Openers().end() || !it->second) {
        CustomLogger::Logger::LogWarning("PopupManager." + name + ": this popup is not available yet");
        return nullptr;
    }
    return it->second(args);
}

void PopupManager::ShowCharInfo(int tab) {
    Open("ShowCharInfo", {tab});
}
void PopupManager::ShowShop(int tab) {
    Open("ShowShop", {tab});
}
void PopupManager::ShopTabJumpToDataIndex(int index) {
    Open("ShopTabJumpToDataIndex", {index});
}
void PopupManager::ShowOption() {
    Open("ShowOption");
}
void PopupManager::ShowEvolutionTree() {
    Open("ShowEvolutionTree");
}
void PopupManager::ShowMiniGames() {
    Open("ShowMiniGames");
}

namespace {
bool SleepyEnoughToPlay() {
    return Data::StaticData::Character().CareData.GetCareValue(CareType::Sleepy) >=
           PopupManager::kMinSleepyToPlay;
}
}  // namespace

// The mini games open only for a pet awake enough; otherwise the unable-play popup offers a sleep skip
// and retries the same opener.
#define TIBBELOT_GATED_OPENER(Method)                            \
    void PopupManager::Method() {                                \
        if (SleepyEnoughToPlay()) {                              \
            Open(#Method);                                       \
            return;                                              \
        }                                                        \
        OpenArgs args;                                           \
        args.action = [] {                                       \
            if (auto* m = PopupManager::Instance()) m->Method(); \
        };                                                       \
        Open("ShowUnablePlay", args);                            \
    }
TIBBELOT_GATED_OPENER(ShowGame)
TIBBELOT_GATED_OPENER(ShowMatchingGame)
TIBBELOT_GATED_OPENER(ShowPairingCards)
TIBBELOT_GATED_OPENER(ShowFootballGame)
#undef TIBBELOT_GATED_OPENER

void PopupManager::ShowAvoidPoops(bool onSleepTimeSkipped, int prevLevel) {
    const int level = Data::StaticData::Player().GetLevel();
    if (!SleepyEnoughToPlay()) {
        OpenArgs args;
        args.action = [level] {
            if (auto* m = PopupManager::Instance()) m->ShowAvoidPoops(true, level);
        };
        Open("ShowUnablePlay", args);
        return;
    }
    if (onSleepTimeSkipped && prevLevel < level) {
        _avoidPoopsWait = StartRoutine([this] { return WaitForLevelUpThenAvoidPoops(); });
        return;
    }
    Open("ShowAvoidPoops");
}

engine::Task<> PopupManager::WaitForLevelUpThenAvoidPoops() {
    auto levelUpShown = [this] {
        auto* p = PopupInstance("PopupLevelUpEvent");
        return p && p->GetGameObject()->ActiveInHierarchy();
    };
    co_await engine::Until(levelUpShown);
    co_await engine::Until([levelUpShown] { return !levelUpShown(); });
    ShowAvoidPoops(false, 0);
}

UIPopup* PopupManager::ShowUnablePlay(const Setting& setting) {
    return Open("ShowUnablePlay", {-1, &setting});
}
UIPopup* PopupManager::ShowMiniGameReward(const Setting& setting) {
    return Open("ShowMiniGameReward", {-1, &setting});
}
UIPopup* PopupManager::ShowOfflineReward(const Setting& setting) {
    return Open("ShowOfflineReward", {-1, &setting});
}
void PopupManager::ShowPlayerLevel() {
    Open("ShowPlayerLevel");
}
void PopupManager::ShowDailyMission() {
    Open("ShowDailyMission");
}
void PopupManager::ShowCharCollection() {
    Open("ShowCharCollection");
}
UIPopup* PopupManager::ShowAttendanceCheck() {
    return Open("ShowAttendanceCheck");
}
void PopupManager::ShowSelectLanguage() {
    Open("ShowSelectLanguage");
}
void PopupManager::ShowBugReport() {
    Open("ShowBugReport");
}
void PopupManager::ShowScreenShot(const Setting& setting) {
    Open("ShowScreenShot", {-1, &setting});
}

// ---- toasts ----

PopupToast* PopupManager::MakeToast() {
    auto* toast = PopupLook::BuildToast(LayerParent(Layer::Layer1));
    toast->GetGameObject()->SetActive(false);
    toastPool.emplace_back(toast);
    return toast;
}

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
    if (auto* rt = go->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({0.f, 0.f});
    go->GetTransform()->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    go->GetTransform()->SetLocalScale(glm::vec3(1.f));
    popupToast.Reset(toast);
    toast->SetMessage(message);
    toast->SetParticle(withParticle);
    toast->SetSound(audioType);
    if (auto* current = currentToast.Get()) current->GetGameObject()->SetActive(false);
    currentToast.Reset(toast);
    toast->StartFade();
    return toast;
}

Toast* PopupManager::CurrentToast() const {
    return currentToast.Get();
}
void PopupManager::SetCurrentToast(Toast* toast) {
    currentToast.Reset(toast);
}

// ---- the relay ----

void PopupManager::ShowRelayPopup(std::function<void()> onFinished, std::vector<RelayInfo> infos) {
    auto relay = std::make_shared<RelayPopup>(infos);
    relay->Start(std::move(onFinished));
}
