/*
 * Builds the bug-report popup, wires it at its first showing and carries a report from the send
 * button to ReportBug. Build only creates and names the nodes; Setup finds them again by those
 * names, so it has to run after Build, and it resets the form on every call. A tap on send passes
 * the consent check and ValidateConditions, then BuildMessage makes the text and SendEmail hands
 * it over under a loading cover. SendCompletedCallback gets the result later. The address outlives
 * the popup in PlayerPrefs: Setup reads it, OnDisable stores it and emptying the field clears it.
 */
#include "services/bugreport/PopupBugReport.h"

#include <algorithm>
#include <exception>

#include "core/ExtendClass.h"
#include "core/Logger.h"
#include "core/localization/Extend.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "services/ServiceLook.h"
#include "services/ZyvoManager.h"
#include "services/bugreport/ReportBug.h"
#include "ui/ButtonAnimator.h"
#include "ui/PopupLoading.h"
#include "ui/PopupLook.h"
#include "ui/PopupManager.h"
#include "ui/UIAnimationHandler.h"

using namespace engine;
using namespace PopupLook;
using BugReportUI::CustomInputField;
using BugReportUI::CustomInputFieldExtend;
using BugReportUI::IFOutlineType;
using Localization::Extend;

namespace {

constexpr glm::vec2 kPanelSize{960, 1560};

// Cuts blanks from both ends: "  a " gives b at index 2 and e at index 3, so "a" is left. In a
// text of blanks alone b reaches the end and e the beginning, and the b < e test turns that into
// an empty string.
std::string Trim(const std::string& s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    auto b = std::find_if_not(s.begin(), s.end(), blank);
    auto e = std::find_if_not(s.rbegin(), s.rend(), blank).base();
    return b < e ? std::string(b, e) : std::string();
}

// A UTF-8 text cut to at most limit characters.
std::string CutToCharacters(const std::string& s, int limit) {
    int count = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // UTF-8 continuation bytes have the form 10xxxxxx, so only the first byte of a character
        // is counted. The cut falls just before the first character over the limit: "가a" with
        // limit 1 stops at index 3 and keeps the three bytes of "가" whole.
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (count == limit) return s.substr(0, i);
            ++count;
        }
    }
    return s;
}

void ShowKeyToast(const char* key) {
    if (auto* popups = PopupManager::Instance())
        popups->ShowToast(Extend::ToLocalize(key), false, UIAudioType::Toast, false);
}

// A text field with its outline behind it; multi-line fields get a scrollbar, hidden until they scroll.
CustomInputField* Field(GameObject* panel, const std::string& name, glm::vec2 centre, glm::vec2 size,
                        bool multiLine, Image** outlineOut, Text** placeholderOut) {
    // The outline is a sibling made before the field, not its child, so that it lies behind it. It
    // is 24 larger each way, which leaves a rim of 12 on every side.
    auto* outline = Node(name + " Outline", panel);
    Centre(outline->GetComponent<RectTransform>(), centre, size + glm::vec2(24, 24));
    *outlineOut = Box(outline, size + glm::vec2(24, 24), 40, Color::White(), Color::White(), 0, false);
    (*outlineOut)->SetRaycastTarget(false);
    auto* go = Node(name, panel);
    Centre(go->GetComponent<RectTransform>(), centre, size);
    Box(go, size, 30, kCream, kPanelOutline, 4, false);
    auto* field = go->AddComponent<CustomInputField>();
    auto* viewport = Node("Text Area", go);
    Stretch(viewport->GetComponent<RectTransform>());
    // The size delta of the stretched area counts against the field: 840 by 120 leaves 790 by 90
    // for the text.
    viewport->GetComponent<RectTransform>()->SetSizeDelta({-50, -30});
    const TextAnchor anchor = multiLine ? TextAnchor::UpperLeft : TextAnchor::MiddleLeft;
    auto* textGo = Node("Text", viewport);
    Stretch(textGo->GetComponent<RectTransform>());
    auto* text = textGo->AddComponent<Text>();
    text->SetFontSize(40);
    text->SetAlignment(anchor);
    auto* placeholderGo = Node("Placeholder", viewport);
    Stretch(placeholderGo->GetComponent<RectTransform>());
    auto* placeholder = placeholderGo->AddComponent<Text>();
    placeholder->SetFontSize(40);
    placeholder->SetColor(kSoftGrey);
    placeholder->SetAlignment(anchor);
    field->SetTextComponent(text);
    field->SetPlaceholder(placeholder);
    *placeholderOut = placeholder;
    if (multiLine) {
        field->SetLineType(InputField::LineType::MultiLine);
        auto* bar = Node("Scrollbar Vertical", go);
        auto* barRt = bar->GetComponent<RectTransform>();
        // In the 840 wide field the bar is centred at x 404 and spans 395 to 413, so it starts
        // just where the text area ends and covers no text.
        Centre(barRt, {size.x / 2 - 16, 0}, {18, size.y - 40});
        Box(bar, {18, size.y - 40}, 9, kPanelOutline, kPanelOutline, 0, false);
        auto* handle = Node("Handle", bar);
        auto* handleRt = handle->GetComponent<RectTransform>();
        Centre(handleRt, {0, 0}, {18, 90});
        Box(handle, {18, 90}, 9, kOrange, kOrange, 0, false)->SetRaycastTarget(false);
        auto* slider = bar->AddComponent<Slider>();
        // Value 0 puts the handle at the top, which matches the field's scroll position, where 0
        // is the first line.
        slider->SetDirection(Slider::Direction::TopToBottom);
        slider->SetHandleRect(handleRt);
        // The bar only displays the position; scrolling is done on the field itself.
        slider->SetInteractable(false);
        field->verticalScrollbar.Reset(slider);
        bar->SetActive(false);
    }
    return field;
}

}  // namespace

// The names given here are a contract with Setup, which looks up paths such as "Image/Button_Yes";
// renaming a node on one side only leaves its reference empty. The title and the placeholders get
// no text here, since Setup fills them in.
UIPopup* PopupBugReport::Build(GameObject* parent) {
    const ServiceLook::PopupFrame frame = ServiceLook::Frame(parent, kKind, "Image", {0, 40}, kPanelSize);
    GameObject* root = frame.root;
    GameObject* panel = frame.panel;
    auto* popup = root->AddComponent<PopupBugReport>();
    popup->m_ImageDim.Reset(frame.dim);
    auto* title = Node("Text_Title", panel);
    Centre(title->GetComponent<RectTransform>(), {0, kPanelSize.y / 2 - 100}, {760, 110});
    auto* titleText = title->AddComponent<Text>();
    titleText->SetFontSize(58);
    titleText->SetBold(true);
    titleText->SetColor(kBrown);
    titleText->SetAlignment(TextAnchor::MiddleCenter);

    Image* emailOutline = nullptr;
    Image* contentOutline = nullptr;
    Text* placeholder = nullptr;
    auto* email = Field(panel, "Email InputField", {0, 470}, {840, 120}, false, &emailOutline, &placeholder);
    // Nothing about the form of an address is enforced while typing; ValidateConditions checks it
    // when the player sends.
    email->SetContentType(InputField::ContentType::Standard);
    email->SetCharacterLimit(kEmailLimit);
    popup->m_EmailInputFieldOutline.Reset(emailOutline);
    auto* content =
        Field(panel, "Content InputField", {0, 40}, {840, 620}, true, &contentOutline, &placeholder);
    content->SetCharacterLimit(kDescriptionLimit);
    popup->m_ContentInputFieldOutline.Reset(contentOutline);

    const char* consents[] = {"bug_report_consent_saves", "bug_report_consent_contact"};
    // The boxes stand 110 apart, at y -360 and -470. Their order in the list carries no meaning,
    // because all of them are required.
    for (int i = 0; i < 2; ++i) {
        auto* box = ServiceLook::CheckBox(panel, std::string("Consent") + std::to_string(i + 1), consents[i],
                                          {0, -360.f - static_cast<float>(i) * 110.f}, 840);
        popup->SendEmailCheckBoxList.emplace_back(box);
    }
    ServiceLook::TwoLookButton(panel, "Button_Yes", {"bug_report_send", "bug_report_send"},
                               {0, -kPanelSize.y / 2 + 110}, {440, 136});
    auto* exit = Node("Button_Exit", panel);
    // Centred at (440, 740) with a size of 110, the button reaches 15 beyond the panel's right and
    // top edges.
    Centre(exit->GetComponent<RectTransform>(), {kPanelSize.x / 2 - 40, kPanelSize.y / 2 - 40}, {110, 110});
    CloseFace(exit);
    exit->AddComponent<Button>();
    exit->AddComponent<ButtonAnimator>();

    auto* scale = root->AddComponent<UIAnimationHandler>();
    scale->_target.Reset(panel->GetTransform());
    return popup;
}

// A node that is not found leaves its reference empty, and the steps below skip it instead of
// failing.
void PopupBugReport::Setup() {
    GameObject* go = GetGameObject();
    // Listeners are added on the first call only. Adding them again at each showing would run
    // OnClickYes several times for one tap.
    if (!isInitialize) {
        if (auto* g = go->Find("Image/Button_Yes")) _sendButton.Reset(g->GetComponent<ButtonActive>());
        if (auto* g = go->Find("Image/Button_Exit")) _exitButton.Reset(g->GetComponent<Button>());
        if (auto* g = go->Find("Image/Text_Title")) _title.Reset(g->GetComponent<Text>());
        if (auto* g = go->Find("Image/Email InputField"))
            _emailField.Reset(g->GetComponent<CustomInputField>());
        if (auto* g = go->Find("Image/Content InputField"))
            _contentField.Reset(g->GetComponent<CustomInputField>());
        // The cast gives null when the placeholder is not a Text, and the localized text is then
        // not set.
        if (auto* f = _emailField.Get()) _emailPlaceholder.Reset(dynamic_cast<Text*>(f->Placeholder()));
        if (auto* f = _contentField.Get()) _contentPlaceholder.Reset(dynamic_cast<Text*>(f->Placeholder()));
        // The callbacks hold this reference rather than a bare this, and test it first, so one
        // that fires after the popup is gone does nothing.
        Ref<PopupBugReport> self(this);
        if (auto* b = _sendButton.Get())
            b->AddListener([self] {
                if (self) self->OnClickYes();
            });
        if (auto* b = _exitButton.Get())
            b->onClick().AddListener([self] {
                if (self) self->OnClickExit();
            });
        // Selecting a field shows its outline, leaving it hides the outline.
        auto outlineFollows = [self](CustomInputField* f, Ref<Image> PopupBugReport::*outline) {
            if (!f) return;
            f->SetTextWithoutNotify("");
            // The member pointer is resolved when the event fires, so one lambda serves both
            // fields. Selecting a field also replaces the red outline a refused send has left on
            // it.
            f->onSelect = [self, outline] {
                if (self)
                    CustomInputFieldExtend::ChangeOutline(((*self).*outline).Get(), IFOutlineType::Selected);
            };
            f->onDeselect = [self, outline] {
                if (self)
                    CustomInputFieldExtend::ChangeOutline(((*self).*outline).Get(), IFOutlineType::None);
            };
        };
        outlineFollows(_emailField.Get(), &PopupBugReport::m_EmailInputFieldOutline);
        outlineFollows(_contentField.Get(), &PopupBugReport::m_ContentInputFieldOutline);
        // Clearing the address forgets the remembered one at once.
        if (auto* f = _emailField.Get())
            f->onValueChanged().AddListener([](std::string text) {
                // OnDisable stores only a non-empty address, so without this step a cleared field
                // would show the old address again at the next Setup.
                if (text.empty()) engine::PlayerPrefs::SetString(EmailPreference, "");
            });
        // The new value of the changed box is ignored, because the button depends on all boxes
        // together.
        for (auto& box : SendEmailCheckBoxList)
            if (Toggle* t = box.Get())
                t->onValueChanged().AddListener([self](bool) {
                    if (self) self->ApplyCheckboxRule();
                });
        if (auto* b = _exitButton.Get()) b->GetGameObject()->SetActive(true);
        if (auto* d = m_ImageDim.Get()) d->GetGameObject()->SetActive(true);
        isInitialize = true;
    }
    // An earlier showing may have ended with a red or amber outline, so both are hidden before the
    // form appears again.
    CustomInputFieldExtend::ChangeOutline(m_EmailInputFieldOutline.Get(), IFOutlineType::None);
    CustomInputFieldExtend::ChangeOutline(m_ContentInputFieldOutline.Get(), IFOutlineType::None);
    // Filled without notifying, so that loading the address does not run the listener that writes
    // the same preference.
    if (auto* f = _emailField.Get())
        f->SetTextWithoutNotify(engine::PlayerPrefs::GetString(EmailPreference, ""));
    if (auto* f = _contentField.Get()) f->SetTextWithoutNotify("");
    // Localized at every call, not just the first, so the texts follow a language changed between
    // two showings.
    if (auto* t = _title.Get()) t->SetText(Extend::ToLocalize("bug_report"));
    if (auto* p = _emailPlaceholder.Get()) p->SetText(Extend::ToLocalize("bug_report_email_placeholder"));
    if (auto* p = _contentPlaceholder.Get()) p->SetText(Extend::ToLocalize("bug_report_placeholder"));
    for (auto& box : SendEmailCheckBoxList)
        if (Toggle* t = box.Get()) t->SetIsOn(false);
    // Off from the very first opening, whatever the scene's look, not only after a box changed.
    ApplyCheckboxRule();
}

// An empty reference counts as an unticked box and keeps the button off. An empty list would count
// as all ticked; Build always adds two boxes.
bool PopupBugReport::AllBoxesTicked() const {
    return std::all_of(SendEmailCheckBoxList.begin(), SendEmailCheckBoxList.end(),
                       [](const Ref<Toggle>& t) { return t && t->IsOn(); });
}

void PopupBugReport::ApplyCheckboxRule() {
    if (auto* b = _sendButton.Get()) b->SetActive(AllBoxesTicked());
}

// Shows one toast per attempt, for the first case that matches: both fields empty, then the
// description, then the address. With "crash" as description and no address, the toast is
// bug_report_empty_email and only the address field turns red. A missing field reads as empty.
bool PopupBugReport::ValidateConditions() {
    // Trimmed, so blanks around a pasted address do not make it invalid and blanks alone count as
    // no address.
    const std::string email = Trim(_emailField ? _emailField->GetText() : std::string());
    const std::string content = _contentField ? _contentField->GetText() : std::string();
    if (email.empty() && content.empty()) {
        ShowKeyToast("bug_report_empty_content_and_email");
        CustomInputFieldExtend::ChangeOutline(m_EmailInputFieldOutline.Get(), IFOutlineType::Error);
        CustomInputFieldExtend::ChangeOutline(m_ContentInputFieldOutline.Get(), IFOutlineType::Error);
        return false;
    }
    if (content.empty()) {
        ShowKeyToast("bug_report_empty_content");
        CustomInputFieldExtend::ChangeOutline(m_ContentInputFieldOutline.Get(), IFOutlineType::Error);
        return false;
    }
    // The only way to true; by now the description is known to be non-empty.
    if (!email.empty() && ExtendClass::IsValidEmail(email)) return true;
    ShowKeyToast(email.empty() ? "bug_report_empty_email" : "bug_report_email_invalid");
    CustomInputFieldExtend::ChangeOutline(m_EmailInputFieldOutline.Get(), IFOutlineType::Error);
    return false;
}

// Control characters go before the cut, so they do not use up the description's 10000 characters.
// Only the description is cut, which keeps the address and id lines whole however long the text
// is.
std::string PopupBugReport::BuildMessage() const {
    const std::string email = ReportBug::StripControls(_emailField ? _emailField->GetText() : std::string());
    const std::string content =
        CutToCharacters(ReportBug::StripControls(_contentField ? _contentField->GetText() : std::string()),
                        kDescriptionLimit);
    // Without a ZyvoManager the report still goes out, with -1 as the player id.
    const long long id = ZyvoManager::Instance() ? ZyvoManager::Instance()->GetPlayerID() : -1;
    return "유저 이메일 : " + email + "\n쿠엘미 플레이어 ID : " + std::to_string(id) + "\n\n________\n\n" +
           content;
}

void PopupBugReport::OnClickYes() {
    // A send under way ends the tap silently, before any toast or outline could change.
    if (ReportBug::IsWaitingSent()) return;
    // The button is off until every box is ticked; a tap that reaches it anyway sends nothing.
    if (!AllBoxesTicked()) return;
    if (!ValidateConditions()) return;
    SendEmail(BuildMessage());
}

// The cover goes up before Report, which copies and packs before it returns. Each ending takes it
// down again: the completion callback after a started send, the check below when nothing started,
// and the catch when packing threw.
void PopupBugReport::SendEmail(const std::string& message) {
    auto* popups = PopupManager::Instance();
    try {
        if (popups)
            popups->ShowLoading(
                PopupLoading::LoadingSetting(Extend::ToLocalize("bug_report_sending"), true, true));
        Ref<PopupBugReport> self(this);
        const bool started = ReportBug::Report(message, [self](const std::optional<std::string>& error) {
            if (self) {
                self->SendCompletedCallback(error);
            } else if (auto* p = PopupManager::Instance()) {
                // The popup may be gone by the time the mail is done; the cover does not belong to
                // it and still has to be closed.
                p->CloseLoading();
            }
        });
        // Not started: the sender logged why; the form stays open with its texts.
        if (!started && popups) popups->CloseLoading();
    } catch (const std::exception& e) {
        CustomLogger::Logger::LogError(e);
        // While a send is marked as waiting, the cover is left to the completion callback.
        if (!ReportBug::IsWaitingSent() && popups) popups->CloseLoading();
    }
}

// Runs before ReportBug clears its waiting flag, so IsWaitingSent is still true here and a new
// report would be refused until this returns.
void PopupBugReport::SendCompletedCallback(const std::optional<std::string>& error) {
    if (auto* popups = PopupManager::Instance()) popups->CloseLoading();
    // An error that holds no value means the mail was delivered.
    if (error) {
        CustomLogger::Logger::LogError("Bug report not sent: " + *error);
        // Everything typed stays, so the player can send again.
        ShowKeyToast("bug_report_error");
        return;
    }
    ShowKeyToast("bug_report_success");
    Hide();
}

// Keeps the address whether or not a report was sent, and without checking its form. An empty
// field is skipped here, as the change listener from Setup has already cleared the preference.
void PopupBugReport::OnDisable() {
    if (auto* f = _emailField.Get()) {
        const std::string email = Trim(f->GetText());
        if (!email.empty()) engine::PlayerPrefs::SetString(EmailPreference, email);
    }
    UIPopup::OnDisable();
}
