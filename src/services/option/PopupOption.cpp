/*
 * Builds the settings popup and runs what its controls do. Build creates the widgets and stores
 * refs to them; the first OnEnable attaches the listeners, and each OnEnable refreshes the
 * provider row and the player id. Short actions run directly in the listener, while cloud, account
 * and deletion work runs as coroutines started through RoutineRunner. Those can outlast the popup,
 * so they work through checked Refs and static methods once they have waited. Slider changes go
 * straight into the option data, which OnDisable writes to local storage before it drops the
 * provider subscriptions.
 */
#include "services/option/PopupOption.h"

#include <cstdio>

#include "core/Logger.h"
#include "core/RoutineRunner.h"
#include "core/boot/GameManager.h"
#include "core/boot/UserPermissionManager.h"
#include "core/data/CouponData.h"
#include "core/data/OptionData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "core/localization/Extend.h"
#include "core/localization/LocalizableText.h"
#include "core/localization/LocalizeText.h"
#include "platform/device/Application.h"
#include "platform/device/Settings.h"
#include "platform/device/SystemInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/ServiceLook.h"
#include "services/ZyvoManager.h"
#include "ui/ButtonAnimator.h"
#include "ui/PopupInput.h"
#include "ui/PopupLoading.h"
#include "ui/PopupLook.h"
#include "ui/PopupManager.h"
#include "ui/PopupYesNo.h"
#include "ui/UIAnimationHandler.h"

using namespace engine;
using namespace PopupLook;
using Localization::Extend;

namespace {

constexpr glm::vec2 kPanelSize{960, 1560};
// The provider row's height from the panel's centre: half of the 1560 panel height is 780, less
// 940 gives -160. Build places the same row with top - 940, so a new panel height or row offset
// has to be changed in both places.
constexpr float kProviderRowY = 780 - 940;
constexpr float kProviderWidth = 200;
constexpr ZyvoManager::ProviderType kProviders[] = {
    ZyvoManager::ProviderType::Google, ZyvoManager::ProviderType::GooglePlayGames,
    ZyvoManager::ProviderType::Facebook, ZyvoManager::ProviderType::Apple};

// Takes a localization key, not finished text. Without a popup manager the message is dropped
// silently.
void ShowKeyToast(const char* key) {
    if (auto* popups = PopupManager::Instance())
        popups->ShowToast(Extend::ToLocalize(key), false, UIAudioType::Toast, false);
}

// The shared yes popup with a message key; dim taps close it, the close button shows.
void ShowYesKey(const char* key, std::function<void()> onYes = {}, bool hideOnDim = true,
                bool closeButton = true, std::function<void()> onHide = {}) {
    if (auto* popups = PopupManager::Instance())
        popups->ShowYes(PopupYesNo::YesSetting(Extend::ToLocalize(key), std::move(onYes), std::nullopt,
                                               hideOnDim, std::nullopt, true, closeButton,
                                               std::move(onHide)));
}

// Must be paired with CloseLoadingCover on the way out of the awaited work. Each of the two looks
// the manager up again, so no pointer to it is kept across the wait.
void ShowLoadingCover() {
    if (auto* popups = PopupManager::Instance())
        popups->ShowLoading(PopupLoading::LoadingSetting("", true, true));
}
void CloseLoadingCover() {
    if (auto* popups = PopupManager::Instance()) popups->CloseLoading();
}

Button* LabelledButton(GameObject* panel, const std::string& name, const std::string& key, glm::vec2 centre,
                       glm::vec2 size, const Color& fill) {
    Text* label = nullptr;
    // The pill starts with an empty text and hands its label back through the pointer. The text
    // then belongs to the LocalizeText component, which gets the key rather than a string
    // translated once here.
    Button* button = PillButton(panel, name, centre, size, fill, &label, "");
    label->SetFontSize(40);
    label->GetGameObject()->AddComponent<Localization::LocalizeText>(key);
    label->GetGameObject()->AddComponent<Localization::LocalizableText>();
    return button;
}

// A button with an on and an off look that stays tappable in both.
ButtonActive* OnOffButton(GameObject* panel, const std::string& name, const std::string& onText,
                          const std::string& offText, glm::vec2 centre, glm::vec2 size) {
    return ServiceLook::TwoLookButton(panel, name, {onText, offText, false}, centre, size, true);
}

}  // namespace

// Only makes the objects and fills the refs; the listeners come later, in Wire. Wire tests each
// ref before using it, so a widget that is not built simply goes without a listener.
UIPopup* PopupOption::Build(GameObject* parent) {
    const ServiceLook::PopupFrame frame = ServiceLook::Frame(parent, kKind, "Panel", {0, 0}, kPanelSize);
    GameObject* root = frame.root;
    GameObject* panel = frame.panel;
    GameObject* band = frame.band;
    auto* popup = root->AddComponent<PopupOption>();
    ServiceLook::LocalizedLabel(band, "Title", "option_title", 60, {0, 0}, {760, 110})->SetBold(true);

    // Rows are measured downwards from the panel's top edge at 1560 / 2 = 780. The music row at
    // top - 250 therefore sits at y = 530, and the version line at top - 1450 sits at y = -670,
    // still inside the lower edge at -780.
    const float top = kPanelSize.y / 2;
    ServiceLook::LocalizedLabel(panel, "BGMLabel", "option_bgm", 42, {-300, top - 250}, {300, 90}, true);
    popup->BGMVolumeSlider.Reset(ServiceLook::VolumeSlider(panel, "BGMVolumeSlider", {130, top - 250}, 500));
    ServiceLook::LocalizedLabel(panel, "SFXLabel", "option_sfx", 42, {-300, top - 370}, {300, 90}, true);
    popup->SFXVolumeSlider.Reset(ServiceLook::VolumeSlider(panel, "SFXVolumeSlider", {130, top - 370}, 500));
    ServiceLook::LocalizedLabel(panel, "PushLabel", "option_push", 42, {-300, top - 490}, {300, 90}, true);
    popup->PushToggle.Reset(OnOffButton(panel, "PushToggle", "ON", "OFF", {260, top - 490}, {220, 96}));

    // The full size of a button that fills half a row, not a half extent. Centred at -210 and 210
    // with a width of 400, the two buttons reach from 10 to 410 on either side, which leaves a gap
    // of 20 between them.
    const glm::vec2 half{400, 120};
    popup->SelectLanguageButton.Reset(
        LabelledButton(panel, "SelectLanguageButton", "option_language", {-210, top - 640}, half, kBlue));
    popup->CouponButton.Reset(
        LabelledButton(panel, "CouponButton", "option_coupon", {210, top - 640}, half, kOrange));
    popup->BugReportButton.Reset(
        LabelledButton(panel, "BugReportButton", "bug_report", {-210, top - 790}, half, kPink));
    popup->AskButton.Reset(LabelledButton(panel, "AskButton", "option_ask", {210, top - 790}, half, kTeal));

    // One small button per provider kind; those the platform does not offer stay hidden.
    for (int i = 0; i < 4; ++i) {
        const ProviderType kind = kProviders[i];
        // The step is 200 + 16 = 216 and the row is centred on 1.5, so the four buttons start at x
        // = -324, -108, 108 and 324. SetProviderButtons moves the offered ones closer together
        // later.
        const float x = (static_cast<float>(i) - 1.5f) * (kProviderWidth + 16);
        const std::string name = engine::sdk::ProviderName(kind);
        auto* button =
            OnOffButton(panel, "Provider_" + name, name, name, {x, top - 940}, {kProviderWidth, 100});
        // The on look and the off look each have their own label, so the size is set twice. The
        // paths must match the child names that TwoLookButton creates; if a path is not found,
        // that label just keeps its default size.
        if (auto* label = button->GetGameObject()->Find("Enabled/Text"))
            label->GetComponent<Text>()->SetFontSize(24);
        if (auto* label = button->GetGameObject()->Find("Disabled/Text"))
            label->GetComponent<Text>()->SetFontSize(24);
        popup->providerButtons[kind].Reset(button);
    }

    // The first pass makes the save button on the left, the second the load button on the right.
    for (bool save : {true, false}) {
        Button* b = LabelledButton(panel, save ? "cloudSaveButton" : "cloudLoadButton",
                                   save ? "option_cloud_save" : "option_cloud_load",
                                   {save ? -210.f : 210.f, top - 1090}, half, kBlue);
        // The cloud handlers need the UIItem, not the Button: Wire attaches the tap through
        // Clickable, and the handlers lock the item with SetInteractable while a transfer runs.
        auto* item = b->GetGameObject()->AddComponent<UIItem>();
        (save ? popup->cloudSaveButton : popup->cloudLoadButton).Reset(item);
    }
    popup->playerDeleteButton.Reset(LabelledButton(panel, "playerDeleteButton", "option_player_delete",
                                                   {0, top - 1240}, {500, 110}, kAlert));
    auto* id = Node("textPlayerID", panel);
    Centre(id->GetComponent<RectTransform>(), {0, top - 1380}, {800, 80});
    auto* idText = id->AddComponent<Text>();
    idText->SetFontSize(36);
    idText->SetColor(kSoftGrey);
    idText->SetAlignment(TextAnchor::MiddleCenter);
    popup->textPlayerID.Reset(idText);
    auto* version = Node("Version", panel);
    Centre(version->GetComponent<RectTransform>(), {0, top - 1450}, {800, 60});
    auto* versionText = version->AddComponent<Text>();
    versionText->SetFontSize(30);
    versionText->SetColor(kSoftGrey);
    versionText->SetAlignment(TextAnchor::MiddleCenter);
    versionText->SetText("v" + Application::Version());

    auto* close = Node("CloseButton", panel);
    // The centre lies 40 inside the corner, at (440, 740). With a size of 110 the button reaches
    // 495 and 795, so it sticks out 15 beyond the panel's edges at 480 and 780.
    Centre(close->GetComponent<RectTransform>(), {kPanelSize.x / 2 - 40, kPanelSize.y / 2 - 40}, {110, 110});
    CloseFace(close);
    close->AddComponent<ButtonAnimator>();
    popup->CloseButton.Reset(close->AddComponent<Button>());

    auto* scale = root->AddComponent<UIAnimationHandler>();
    scale->_target.Reset(panel->GetTransform());
    return popup;
}

// Must run only once per popup, because every call would add a second set of listeners and one tap
// would then act twice. OnEnable guards this with _wired.
void PopupOption::Wire() {
    _wired = true;
    Ref<PopupOption> self(this);
    // Wraps a handler so that it tests the Ref at the time of the tap and does nothing if the
    // popup is gone by then. The handler receives the popup as an argument, so no raw this pointer
    // is stored in a button.
    auto on = [self](auto member) {
        return [self, member] {
            if (self) member(*self);
        };
    };
    if (auto* b = CloseButton.Get()) b->onClick().AddListener(on([](PopupOption& p) { p.Hide(); }));
    if (auto* b = SelectLanguageButton.Get())
        b->onClick().AddListener([] {
            if (auto* popups = PopupManager::Instance()) popups->ShowSelectLanguage();
        });
    if (auto* b = BugReportButton.Get())
        b->onClick().AddListener([] {
            if (auto* popups = PopupManager::Instance()) popups->ShowBugReport();
        });
    if (auto* b = AskButton.Get()) b->onClick().AddListener(on([](PopupOption& p) { p.OnClickAsk(); }));
    if (auto* b = CouponButton.Get()) b->onClick().AddListener(on([](PopupOption& p) { p.OnClickCoupon(); }));
    if (auto* t = PushToggle.Get()) t->AddListener(on([](PopupOption& p) { p.OnTogglePush(); }));
    if (auto* b = playerDeleteButton.Get())
        b->onClick().AddListener(on([](PopupOption& p) { p.OnClickPlayerDelete(); }));
    for (auto& [kind, button] : providerButtons) {
        if (!button) continue;
        // The key is copied into the lambda by kind = kind, since a structured binding cannot be
        // captured by its plain name before C++20. The listener so owns its value and does not
        // refer into the map.
        button->AddListener([self, kind = kind] {
            if (!self) return;
            auto* zyvo = ZyvoManager::Instance();
            // The link state is read at the tap and not when wiring, as it changes while the popup
            // lives. It decides whether OnClickProvider disconnects or connects.
            const bool linked = zyvo && zyvo->IsIntegrated(kind);
            RoutineRunner::Launch([self, kind, linked]() -> Task<> {
                // The Ref is tested again inside the routine, apart from the test in the listener,
                // right before the member coroutine is entered.
                if (self) co_await self->OnClickProvider(kind, linked);
            });
        });
    }
    if (auto* item = cloudSaveButton.Get())
        item->Clickable(Delegate<void()>([self] {
            if (self)
                RoutineRunner::Launch([self]() -> Task<> {
                    if (self) co_await self->OnClickCloudSave();
                });
        }));
    if (auto* item = cloudLoadButton.Get())
        item->Clickable(Delegate<void()>([self] {
            if (self)
                RoutineRunner::Launch([self]() -> Task<> {
                    if (self) co_await self->OnClickCloudLoad();
                });
        }));
    // The sliders start at the stored volumes before they report changes.
    auto& option = Data::StaticData::Option();
    if (auto* s = BGMVolumeSlider.Get()) {
        s->SetValueWithoutNotify(option.bgmVolume.Value());
        // Dragging changes the option data in memory only. The values reach local storage when
        // OnDisable saves them.
        s->onValueChanged().AddListener([](float v) { Data::StaticData::Option().bgmVolume.SetValue(v); });
    }
    if (auto* s = SFXVolumeSlider.Get()) {
        s->SetValueWithoutNotify(option.sfxVolume.Value());
        s->onValueChanged().AddListener([](float v) { Data::StaticData::Option().sfxVolume.SetValue(v); });
    }
}

// Wiring comes once, the two refreshes every time, because the account may have changed while the
// popup was hidden. SetProviderButtons also has to run again since OnDisable dropped its
// subscriptions.
void PopupOption::OnEnable() {
    UIPopup::OnEnable();
    if (!_wired) Wire();
    SetProviderButtons();
    SetPlayerID();
}

void PopupOption::OnDisable() {
    // A failed save is logged and goes no further, so the subscriptions are still dropped and the
    // base class still gets its OnDisable.
    try {
        SaveNLoadManager::SaveDataToLocal(std::string(Data::OptionData::SaveId));
    } catch (const std::exception& e) {
        CustomLogger::Logger::LogError(e);
    }
    Dispose();
    UIPopup::OnDisable();
}

void PopupOption::OnDestroy() {
    Dispose();
    UIPopup::OnDestroy();
}

// Drops the subscriptions that SetProviderButtons collected. It is called on disable and again on
// destroy; the second call finds an empty list and does nothing.
void PopupOption::Dispose() {
    _disposables.clear();
}

// Shows the providers on offer, closes the gaps between them and ties each button's look to its
// link state. Each call adds subscriptions without removing older ones, so it has to be balanced
// by Dispose, as OnEnable and OnDisable do. Without a manager the row keeps the state it had.
void PopupOption::SetProviderButtons() {
    auto* zyvo = ZyvoManager::Instance();
    if (!zyvo) return;
    const auto offered = ZyvoManager::GetProviderTypeList();
    std::vector<ButtonActive*> shownButtons;
    // A std::map is walked in key order, so the shown buttons line up by their ProviderType value
    // and not by their place in kProviders.
    for (auto& [kind, button] : providerButtons) {
        if (!button) continue;
        const bool shown = std::find(offered.begin(), offered.end(), kind) != offered.end();
        button->GetGameObject()->SetActive(shown);
        if (shown) shownButtons.push_back(button.Get());
    }
    // The shown ones stand centred in their row.
    for (size_t i = 0; i < shownButtons.size(); ++i) {
        // Three shown buttons land at -216, 0 and 216, two at -108 and 108, and a single one at 0.
        // With none shown the loop body never runs, so size() - 1 is not evaluated on an empty
        // list.
        const float x = (static_cast<float>(i) - static_cast<float>(shownButtons.size() - 1) / 2.f) *
                        (kProviderWidth + 16);
        if (auto* rt = RectTransform::Of(shownButtons[i]->GetGameObject()))
            rt->SetAnchoredPosition({x, kProviderRowY});
    }
    // Hidden buttons subscribe too: the look follows every later change of the provider table.
    for (auto& [kind, button] : providerButtons) {
        // The callback keeps its own copy of the Ref and tests it on each change, so it depends
        // neither on the map entry nor on the button still being there.
        Ref<ButtonActive> target = button;
        auto subscriptions = zyvo->SubscribeIntegrated(kind, [target](bool linked) {
            if (target) target->SetActive(linked);
        });
        if (subscriptions)
            for (auto& s : *subscriptions) _disposables.push_back(std::move(s));
    }
}

void PopupOption::SetPlayerID() {
    auto* zyvo = ZyvoManager::Instance();
    // The label shows -1 as the id when there is no manager.
    if (auto* t = textPlayerID.Get())
        t->SetText("CS Code : " + std::to_string(zyvo ? zyvo->GetPlayerID() : -1));
}

// A missing manager counts as a guest. CloudSave and CloudLoad repeat this test themselves because
// they are static and have no popup to ask.
bool PopupOption::IsGuestLogin() const {
    auto* zyvo = ZyvoManager::Instance();
    return !zyvo || zyvo->IsGuest();
}

// Relies on the order of the grades: Tester and every grade that compares higher pass. A missing
// permission manager means no permission.
bool PopupOption::HasCloudPermission() {
    auto* permission = UserPermission::UserPermissionManager::Instance();
    return permission && permission->GetPermissionGrade() >= UserPermission::PermissionGrade::Tester;
}

// Guest means that the player has already been told by a popup here, so callers must not show
// another one. Done and Failed are reported silently and leave the message to the caller.
Task<PopupOption::CloudResult> PopupOption::CloudSave() {
    auto* zyvo = ZyvoManager::Instance();
    if (!zyvo || zyvo->IsGuest()) {
        ShowYesKey("cloud_feature_guest");
        co_return CloudResult::Guest;
    }
    ShowLoadingCover();
    auto result = co_await SaveNLoadManager::SaveAllDataToCloud();
    CloseLoadingCover();
    co_return result && result->IsSuccess() ? CloudResult::Done : CloudResult::Failed;
}

// Follows the same contract as CloudSave: a guest has been told here, and the other two results
// are for the caller to announce. It needs no open settings popup, which lets
// ShowRequiredCloudLoadPopup use it on its own.
Task<PopupOption::CloudResult> PopupOption::CloudLoad() {
    auto* zyvo = ZyvoManager::Instance();
    if (!zyvo || zyvo->IsGuest()) {
        ShowYesKey("cloud_feature_guest");
        co_return CloudResult::Guest;
    }
    ShowLoadingCover();
    const bool loaded = co_await SaveNLoadManager::LoadAllDataFromCloud();
    CloseLoadingCover();
    co_return loaded ? CloudResult::Done : CloudResult::Failed;
}

Task<> PopupOption::OnClickCloudSave() {
    if (!HasCloudPermission()) {
        ShowKeyToast("wait_update");
        co_return;
    }
    // The Ref is copied into the coroutine before the wait, and no member is read afterwards,
    // since the popup may be gone when the transfer ends. The button is locked meanwhile, so a
    // second tap cannot start another save.
    Ref<UIItem> button = cloudSaveButton;
    if (button) button->SetInteractable(false);
    const CloudResult result = co_await CloudSave();
    if (result != CloudResult::Guest)
        ShowYesKey(result == CloudResult::Done ? "cloud_save_success" : "cloud_save_fail");
    if (button) button->SetInteractable(true);
}

Task<> PopupOption::OnClickCloudLoad() {
    if (!HasCloudPermission()) {
        ShowKeyToast("wait_update");
        co_return;
    }
    Ref<UIItem> button = cloudLoadButton;
    if (button) button->SetInteractable(false);
    const CloudResult result = co_await CloudLoad();
    // Guest falls through both branches because CloudLoad has already shown its popup. The button
    // is unlocked again after every result.
    if (result == CloudResult::Done)
        ShowCloudLoadSuccessPopup();
    else if (result == CloudResult::Failed)
        ShowYesKey("cloud_load_fail");
    if (button) button->SetInteractable(true);
}

void PopupOption::ShowCloudLoadSuccessPopup() {
    // Local saving stays blocked after a cloud load: the run must end however the popup is closed, or
    // whatever is played next would silently not be saved.
    ShowYesKey("cloud_load_success", {}, true, true, [] { GameManager::RestartGame(false); });
}

// Repeats the load until it succeeds. The failure popup has no close button and ignores taps on
// the dim, which leaves the yes button, and that starts this method again as a new routine. A
// guest result ends the chain.
Task<> PopupOption::ShowRequiredCloudLoadPopup() {
    const CloudResult result = co_await CloudLoad();
    if (result == CloudResult::Done) {
        ShowCloudLoadSuccessPopup();
    } else if (result == CloudResult::Failed) {
        ShowYesKey(
            "cloud_load_fail",
            [] { RoutineRunner::Launch([]() -> Task<> { co_await ShowRequiredCloudLoadPopup(); }); }, false,
            false);
    }
}

Task<> PopupOption::OnClickProvider(ProviderType kind, bool isIntegrated) {
    // One flag serves all providers, so while one account is being linked or unlinked, taps on the
    // other provider buttons are ignored too.
    if (_isIdpProcessing) co_return;
    _isIdpProcessing = true;
    Ref<PopupOption> self(this);
    // Only noted inside the try block and acted on at the very end, after _isIdpProcessing is
    // cleared. The repeated load then runs as its own routine and does not keep the provider
    // buttons blocked.
    bool retry = false;
    try {
        auto* zyvo = ZyvoManager::Instance();
        if (!zyvo) {
        } else if (isIntegrated) {
            const bool yes = co_await PopupYesNo::Ask(
                PopupYesNo::YesNoSetting(Extend::ToLocalize("disconnect_account"), {}));
            // The manager is fetched again because the player may take any time to answer, and the
            // earlier pointer may be out of date by then.
            if (yes && (zyvo = ZyvoManager::Instance())) co_await zyvo->Disconnect(kind);
        } else {
            const ZyvoManager::ConnectResult result = co_await zyvo->Connect(kind);
            if (result.playerChanged) {
                if (self) self->SetPlayerID();
                // Looked at only when the player changed. If this first load fails, no message
                // appears yet: the retry below loads once more, and only a second failure brings
                // up the popup.
                if (result.needCloudLoad) {
                    const CloudResult loaded = co_await CloudLoad();
                    if (loaded == CloudResult::Done)
                        ShowCloudLoadSuccessPopup();
                    else if (loaded == CloudResult::Failed)
                        retry = true;
                }
            }
        }
    } catch (const std::exception& e) {
        CustomLogger::Logger::LogError(e);
    }
    // Also reached after a caught exception, since the handler above only logs it. Were the flag
    // left set, the provider buttons would ignore every later tap.
    if (self) self->_isIdpProcessing = false;
    if (retry) RoutineRunner::Launch([]() -> Task<> { co_await ShowRequiredCloudLoadPopup(); });
}

// Nothing is deleted here: PlayerDelete starts only from the confirm popup's yes callback, and
// only if this popup still exists at that moment.
void PopupOption::OnClickPlayerDelete() {
    Ref<PopupOption> self(this);
    if (auto* popups = PopupManager::Instance())
        popups->ShowYesNo(PopupYesNo::YesNoSetting(Extend::ToLocalize("player_delete_confirm"), [self] {
            if (self)
                RoutineRunner::Launch([self]() -> Task<> {
                    if (self) co_await self->PlayerDelete();
                });
        }));
}

Task<> PopupOption::PlayerDelete() {
    if (_isPlayerDeleteProcessing) co_return;
    _isPlayerDeleteProcessing = true;
    Ref<PopupOption> self(this);
    bool deleted = false;
    // Without a manager the value stays false, so the player sees the failure message.
    if (auto* zyvo = ZyvoManager::Instance()) deleted = co_await zyvo->PlayerDelete();
    if (deleted)
        ShowYesKey("player_delete_success", [] { GameManager::RestartGame(true); });
    else
        ShowYesKey("player_delete_fail");
    if (self) self->_isPlayerDeleteProcessing = false;
}

// Letters, digits and - _ . ~ pass unchanged, and every other byte becomes a percent sign with two
// hex digits. Text is handled byte by byte, so a two-byte UTF-8 character such as C3 A9 becomes
// %C3%A9, and a line break becomes %0A.
std::string PopupOption::EscapeURL(const std::string& text) {
    std::string out;
    // The byte must be unsigned: as a negative char, C3 would be widened to FFFFFFC3 and no longer
    // fit two hex digits.
    for (unsigned char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += "%20";
        } else {
            // Room for the percent sign, two digits and the closing zero.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

std::string PopupOption::SupportMailLink() {
    const std::string address = Settings::Get<std::string>(SupportAddressSetting, "");
    if (address.empty()) return {};
    const std::string body = Extend::ToLocalize("write_content_here") + "\n\n\n\n" +
                             Extend::ToLocalize("ask_dont_delete_info") +
                             "\n________\n\nGame: Tibbelot\nGame Version : " + Application::Version() +
                             "\nDevice Model : " + SystemInfo::DeviceModel() +
                             "\nDevice OS : " + SystemInfo::OperatingSystem() + "\n________";
    // Each part is escaped on its own and the separators are added afterwards, so a & or ? inside
    // a translated text cannot start a new mail field.
    return "mailto:" + EscapeURL(address) + "?subject=" + EscapeURL(Extend::ToLocalize("ask_subject")) +
           "&body=" + EscapeURL(body);
}

void PopupOption::OnClickAsk() {
    const std::string link = SupportMailLink();
    // An empty link means that no support address is set; this is logged and no mail program is
    // opened.
    if (link.empty()) {
        CustomLogger::Logger::LogWarning("The support mail is not configured (" +
                                         std::string(SupportAddressSetting) + ").");
        return;
    }
    if (!Application::OpenURL(link))
        CustomLogger::Logger::Log("No mail program opened the support mail: " + link);
}

void PopupOption::OnClickCoupon() {
    Ref<PopupOption> self(this);
    if (auto* popups = PopupManager::Instance())
        popups->ShowInput(PopupInput::InputSetting(
            Extend::ToLocalize("option_coupon"), Extend::ToLocalize("please_input_coupon_number"),
            Extend::ToLocalize("confirm"), [self](const std::string& code) {
                if (self) self->OnInputCouponNumber(code);
            }));
}

void PopupOption::OnInputCouponNumber(const std::string& code) {
    auto& coupons = Data::StaticData::CouponData();
    const auto state = coupons.IsCouponValid(code);
    // Validity is tested before use, so an invalid code gets the incorrect message whatever isUse
    // says. Only a valid, unused code reaches UseCoupon.
    if (!state.isValid)
        ShowKeyToast("incorrect_coupon_number");
    else if (state.isUse)
        ShowKeyToast("already_use_coupon");
    else
        coupons.UseCoupon(code);
}

void PopupOption::OnTogglePush() {
    if (auto* t = PushToggle.Get()) t->SetActive(!t->IsActive());
}
