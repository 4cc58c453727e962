#include "ui/PopupYesNo.h"

#include "core/localization/Extend.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRegistry.h"
#include "ui/UITextureLoader.h"

namespace {
std::shared_ptr<engine::Sprite> UiSprite(const char* name) {
    if (auto* loader = UITextureLoader::Instance(); loader && loader->isLoaded)
        return loader->GetSprite(name);
    return engine::SpriteRegistry::Get(name);
}
}  // namespace

PopupYesNo::YesNoSetting::YesIconSetting PopupYesNo::YesNoSetting::YesIconSetting::MainCoinDefaultSetting() {
    return YesIconSetting({0, 15, 0, 0}, UiSprite("icon_main_coin"), -15, 100, 100);
}
PopupYesNo::YesNoSetting::YesIconSetting PopupYesNo::YesNoSetting::YesIconSetting::MainGemDefaultSetting() {
    return YesIconSetting({0, 15, 0, 0}, UiSprite("icon_main_gem"), -15, 100, 100);
}

PopupYesNo::YesNoSetting::YesNoSetting(std::string content, std::function<void()> yesAction,
                                       std::function<void()> noAction, std::optional<std::string> yes,
                                       std::optional<std::string> no, bool hidePopupOnClickDim,
                                       bool visibleNoButton, std::optional<YesIconSetting> iconSetting,
                                       bool autoHideOnClickYes, bool autoHideOnClickNo,
                                       bool visibleCloseButton, std::function<void()> onHideAction)
    : AutoHideOnClickNo(autoHideOnClickNo),
      AutoHideOnClickYes(autoHideOnClickYes),
      Content(std::move(content)),
      HidePopupOnClickDim(hidePopupOnClickDim),
      IconSetting(std::move(iconSetting)),
      No(no ? *no : Localization::Extend::ToLocalize("no")),
      NoAction(std::move(noAction)),
      OnHideAction(std::move(onHideAction)),
      VisibleCloseButton(visibleCloseButton),
      VisibleNoButton(visibleNoButton),
      Yes(yes ? *yes : Localization::Extend::ToLocalize("yes")),
      YesAction(std::move(yesAction)) {}

PopupYesNo::YesSetting::YesSetting(std::string content, std::function<void()> yesAction,
                                   std::optional<std::string> yes, bool hidePopupOnClickDim,
                                   std::optional<YesIconSetting> iconSetting, bool autoHideOnClickYes,
                                   bool visibleCloseButton, std::function<void()> onHideAction)
    : YesNoSetting(std::move(content), std::move(yesAction), {}, std::move(yes), std::string(),
                   hidePopupOnClickDim, false, std::move(iconSetting), autoHideOnClickYes, true,
                   visibleCloseButton, std::move(onHideAction)) {}

void PopupYesNo::Awake() {
    if (_wired) return;
    _wired = true;
    if (CloseButton) CloseButton->onClick().AddListener([this] { OnClickNo(); });
    if (NoButton) NoButton->onClick().AddListener([this] { OnClickNo(); });
    if (YesButton) YesButton->onClick().AddListener([this] { OnClickYes(); });
    if (dimButton) dimButton->onClick().AddListener([this] { OnClickDim(); });
}

void PopupYesNo::Setup(const Setting& setting) {
    const auto* s = dynamic_cast<const YesNoSetting*>(&setting);
    if (!s) return;
    SetMessage(s->Content);
    SetNoButtonVisible(s->VisibleNoButton);
    SetButtonText(s->Yes, s->No);
    SetCallback(s->YesAction, s->NoAction);
    _HidePopupOnClickDim = s->HidePopupOnClickDim;
    SetYesIcon(s->IconSetting);
    SetAutoHide(s->AutoHideOnClickYes, s->AutoHideOnClickNo);
    SetCloseButtonVisible(s->VisibleCloseButton);
    OnHideAction = s->OnHideAction;
}

void PopupYesNo::SetYesIcon(const std::optional<YesNoSetting::YesIconSetting>& icon) {
    if (yesIcon) yesIcon->GetGameObject()->SetActive(icon.has_value());
    if (!icon) {
        if (yesButtonGroup) yesButtonGroup->SetSpacing(0);
        return;
    }
    if (yesIcon) yesIcon->SetSprite(icon->YesIcon);
    if (yesButtonGroup) {
        yesButtonGroup->SetSpacing(icon->YesIconNTextSpacing);
        yesButtonGroup->SetPadding(engine::RectOffset{icon->YesContentPadding.x, icon->YesContentPadding.y,
                                                      icon->YesContentPadding.z, icon->YesContentPadding.w});
    }
    if (yesIconLayoutElement) {
        yesIconLayoutElement->SetPreferredWidth(icon->YesIconPreferredWidth);
        yesIconLayoutElement->SetPreferredHeight(icon->YesIconPreferredHeight);
    }
}

void PopupYesNo::SetMessage(const std::string& message) {
    if (MessageText) MessageText->SetText(message);
}
void PopupYesNo::SetNoButtonVisible(bool isVisible) {
    if (NoButton) NoButton->GetGameObject()->SetActive(isVisible);
}
void PopupYesNo::SetButtonText(const std::string& yes, const std::string& no) {
    if (YesText) YesText->SetText(yes);
    if (NoText) NoText->SetText(no);
}
void PopupYesNo::SetCallback(std::function<void()> onYes, std::function<void()> onNo) {
    OnYes = std::move(onYes);
    OnNo = std::move(onNo);
}
void PopupYesNo::SetAutoHide(bool yes, bool no) {
    _isAutoHideOnClickYes = yes;
    _isAutoHideOnClickNo = no;
}
void PopupYesNo::SetCloseButtonVisible(bool visible) {
    if (CloseButton) CloseButton->GetGameObject()->SetActive(visible);
}

void PopupYesNo::OnClickYes() {
    // A copy: the action may open this popup again with new arguments.
    auto action = OnYes;
    if (_isAutoHideOnClickYes) Hide();
    if (action) action();
}
void PopupYesNo::OnClickNo() {
    auto action = OnNo;
    if (_isAutoHideOnClickNo) Hide();
    if (action) action();
}
void PopupYesNo::OnClickDim() {
    if (_HidePopupOnClickDim) OnClickNo();
}

void PopupYesNo::OnHide() {
    UIPopup::OnHide();
    if (auto action = OnHideAction) action();
}

void PopupYesNo::RemapReferences(const engine::CloneMap& map) {
    map.Remap(CloseButton);
    map.Remap(YesButton);
    map.Remap(NoButton);
    map.Remap(dimButton);
    map.Remap(yesIcon);
    map.Remap(yesIconLayoutElement);
    map.Remap(yesButtonGroup);
    map.Remap(MessageText);
    map.Remap(YesText);
    map.Remap(NoText);
}
