/*
 * Runs one reusable question popup from its setting to its answer. Setup copies a YesNoSetting
 * into the widgets and callbacks, the listeners added in Awake lead to OnClickYes or OnClickNo,
 * and OnHide covers every other way of closing. Ask turns the same flow into a task that yields
 * true or false. These paths share _pendingAnswer: whichever ends the question takes it out with
 * std::exchange before doing anything else, so a question is answered once.
 */
#include "ui/PopupYesNo.h"

#include <utility>

#include "core/Localize.h"
#include "core/localization/Extend.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRegistry.h"
#include "ui/PopupManager.h"
#include "ui/UITextureLoader.h"

namespace {
std::shared_ptr<engine::Sprite> UiSprite(const char* name) {
    // The loader is asked only once it has loaded; until then the registry supplies the sprite.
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

// Only nullopt brings in the localised "yes" or "no"; a text that was passed is kept, even an
// empty one. The defaults are looked up when the setting is made, so a setting kept across a
// language change holds the old words.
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

// The no button is hidden and has no action, yet auto-hide on no stays true: the close button and
// the dim both go through OnClickNo and must still be able to hide the popup. A caller that needs
// to know of such a close passes onHideAction.
PopupYesNo::YesSetting::YesSetting(std::string content, std::function<void()> yesAction,
                                   std::optional<std::string> yes, bool hidePopupOnClickDim,
                                   std::optional<YesIconSetting> iconSetting, bool autoHideOnClickYes,
                                   bool visibleCloseButton, std::function<void()> onHideAction)
    : YesNoSetting(std::move(content), std::move(yesAction), {}, std::move(yes), std::string(),
                   hidePopupOnClickDim, false, std::move(iconSetting), autoHideOnClickYes, true,
                   visibleCloseButton, std::move(onHideAction)) {}

void PopupYesNo::Awake() {
    // A second run would add every listener again, and one tap would then run its action twice.
    if (_wired) return;
    _wired = true;
    if (CloseButton) CloseButton->onClick().AddListener([this] { OnClickNo(); });
    if (NoButton) NoButton->onClick().AddListener([this] { OnClickNo(); });
    if (YesButton) YesButton->onClick().AddListener([this] { OnClickYes(); });
    if (dimButton) dimButton->onClick().AddListener([this] { OnClickDim(); });
    // Reorders the buttons when the language changes while the popup is open; Setup does the same
    // at each opening.
    if (auto* localize = Localization::Localize::Instance())
        localize->Subscribe(
            [this](Localization::Languages) {
                if (auto* l = Localization::Localize::Instance()) ApplyReadingDirection(l->CurrentLanguage());
            },
            this);
}

void PopupYesNo::ApplyReadingDirection(Localization::Languages language) {
    if (!YesButton || !NoButton) return;
    engine::GameObject* yes = YesButton->GetGameObject();
    engine::GameObject* no = NoButton->GetGameObject();
    // Sibling indices can be compared only under one parent.
    if (yes->Parent() != no->Parent()) return;
    // The buttons' row lays its children out from the left in sibling order.
    const bool yesFirst = IsRightToLeft(language);
    const int yesIndex = yes->GetSiblingIndex(), noIndex = no->GetSiblingIndex();
    // Already in order, so repeated calls change nothing. Left to right wants no, then yes. On a
    // change to Arabic with no at 0 and yes at 1, yes moves to index 0 and pushes no to 1;
    // changing back moves no to 0.
    if (yesFirst == (yesIndex < noIndex)) return;
    if (yesFirst)
        yes->SetSiblingIndex(noIndex);
    else
        no->SetSiblingIndex(yesIndex);
}

// The setting is taken by value so that the coroutine keeps its own copy while it waits.
engine::Task<bool> PopupYesNo::Ask(YesNoSetting setting) {
    auto* manager = PopupManager::Instance();
    if (!manager) co_return false;
    manager->ShowYesNo(setting);
    PopupYesNo* popup = manager->YesNoInstance();
    // A popup that did not open gets no click and no hide, so waiting on it would never end; it
    // counts as no.
    if (!popup || !popup->GetGameObject()->ActiveSelf()) co_return false;
    engine::TaskCompletionSource<bool> answer;
    // Stored only after ShowYesNo, because Setup answers whatever is pending with no and would
    // otherwise end this very question.
    popup->_pendingAnswer = answer;
    co_return co_await answer.GetTask();
}

void PopupYesNo::Setup(const Setting& setting) {
    const auto* s = dynamic_cast<const YesNoSetting*>(&setting);
    // A setting of another kind is ignored before anything is touched, so the question on show and
    // its waiter stay as they were.
    if (!s) return;
    // A new question replaces one still waiting for its answer: that one is answered no, after the
    // popup has taken the new texts.
    auto replaced = std::exchange(_pendingAnswer, std::nullopt);
    // The destructor answers when Setup returns, after its last assignment. Code resumed by that
    // answer finds the popup complete, and no later line of Setup overwrites what it changes.
    struct AnswerReplaced {
        std::optional<engine::TaskCompletionSource<bool>>& answer;
        ~AnswerReplaced() {
            if (answer) answer->TrySetResult(false);
        }
    } answerReplaced{replaced};
    if (auto* localize = Localization::Localize::Instance())
        ApplyReadingDirection(localize->CurrentLanguage());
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
    // The popup is reused, so the spacing an earlier icon set has to be cleared.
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
    // Taken first, so the hide below does not answer it no; answered once the action has run.
    auto answer = std::exchange(_pendingAnswer, std::nullopt);
    // Hidden before the action runs: the action may open this popup again, and a later Hide would
    // close the new question.
    if (_isAutoHideOnClickYes) Hide();
    if (action) action();
    if (answer) answer->TrySetResult(true);
}
// Also the path of the close button and the dim, so both run the no action. The order is that of
// OnClickYes, for the same reasons.
void PopupYesNo::OnClickNo() {
    auto action = OnNo;
    auto answer = std::exchange(_pendingAnswer, std::nullopt);
    if (_isAutoHideOnClickNo) Hide();
    if (action) action();
    if (answer) answer->TrySetResult(false);
}
void PopupYesNo::OnClickDim() {
    if (_HidePopupOnClickDim) OnClickNo();
}

// After a click has hidden the popup, _pendingAnswer is already taken, so only OnHideAction runs
// here.
void PopupYesNo::OnHide() {
    UIPopup::OnHide();
    // Hidden without yes or no (the back key, Pop, HideYesNo): the question counts as answered no.
    auto answer = std::exchange(_pendingAnswer, std::nullopt);
    // Run from a copy, since the action may open the popup again and Setup would then replace
    // OnHideAction while it runs.
    if (auto action = OnHideAction) action();
    if (answer) answer->TrySetResult(false);
}
