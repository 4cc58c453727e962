/*
 * Runs a text-input popup whose parts are found by fixed child paths. FindParts does the lookup
 * and button wiring once, from Start or Setup, whichever comes first; Setup then fills the texts
 * and stores the confirm callback that OnClickYes hands the typed text to.
 */
#include "ui/PopupInput.h"

#include "platform/engine/GameObject.h"

void PopupInput::FindParts() {
    // A second pass would add the click listeners again, and one tap would then act twice. The
    // flag also means that the children must exist before the first call.
    if (_found) return;
    _found = true;
    auto* go = GetGameObject();
    auto find = [go](const char* path) { return go->Find(path); };
    if (auto* g = find("Image/Button_Yes")) m_ButtonYes.Reset(g->GetComponent<engine::Button>());
    if (auto* g = find("Image/Button_Exit")) m_ButtonExit.Reset(g->GetComponent<engine::Button>());
    if (auto* g = find("Image/Button_Yes/Text_Yes")) m_TextYes.Reset(g->GetComponent<engine::Text>());
    if (auto* g = find("Image/InputField")) m_InputField.Reset(g->GetComponent<engine::InputField>());
    if (auto* g = find("Image/Text_Title")) m_TitleText.Reset(g->GetComponent<engine::Text>());
    // The placeholder is taken from the field itself, not by path; one that is not a Text leaves
    // the Ref empty.
    if (m_InputField) m_PlaceholderText.Reset(dynamic_cast<engine::Text*>(m_InputField->Placeholder()));
    if (m_ButtonYes) m_ButtonYes->onClick().AddListener([this] { OnClickYes(); });
    if (m_ButtonExit) m_ButtonExit->onClick().AddListener([this] { OnClickExit(); });
    SetExit(true);
    SetDim(true);
}

void PopupInput::Start() {
    FindParts();
}

void PopupInput::Setup(const Setting& setting) {
    FindParts();
    if (const auto* s = dynamic_cast<const InputSetting*>(&setting)) {
        if (m_TitleText) m_TitleText->SetText(s->PopupTitle);
        if (m_PlaceholderText) m_PlaceholderText->SetText(s->InputPlaceholder);
        if (m_TextYes) m_TextYes->SetText(s->ConfirmText);
        m_ClickYes = s->ConfirmCallback;
    }
    if (m_InputField) m_InputField->SetText("");
}

void PopupInput::OnClickYes() {
    // With no input field the text passed on is an empty string.
    if (auto callback = m_ClickYes) callback(m_InputField ? m_InputField->GetText() : std::string());
}

void PopupInput::SetExit(bool visible) {
    if (m_ButtonExit) m_ButtonExit->GetGameObject()->SetActive(visible);
}
void PopupInput::SetDim(bool visible) {
    if (m_ImageDim) m_ImageDim->GetGameObject()->SetActive(visible);
}
