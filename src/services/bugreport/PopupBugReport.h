#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Fresh.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "services/bugreport/CustomInputField.h"
#include "ui/UIPopup.h"
#include "ui/widgets/ButtonActive.h"

// The bug-report form: an e-mail address, a description and consent boxes that must all be ticked before
// the send button works. A send checks both fields, builds the message with the player's id and hands it
// to ReportBug; a loading cover lies over the screen until the mail has gone, and a toast tells the
// result. A failed send keeps the form open with everything typed.
class PopupBugReport : public UIPopup {
public:
    static constexpr const char* kKind = "PopupBugReport";
    static constexpr const char* EmailPreference = "BugReportEmail";
    static constexpr int kEmailLimit = 254;
    static constexpr int kDescriptionLimit = 10000;

    PopupBugReport() = default;
    TIBBELOT_CLONEABLE(PopupBugReport)

    // Set in the scene.
    engine::Ref<engine::Image> m_ImageDim;
    engine::Ref<engine::Image> m_EmailInputFieldOutline, m_ContentInputFieldOutline;
    std::vector<engine::Ref<engine::Toggle>> SendEmailCheckBoxList;

    // Looked up under the popup at the first Setup.
    engine::Ref<ButtonActive> _sendButton;
    engine::Ref<engine::Button> _exitButton;
    engine::Ref<engine::Text> _title;
    engine::Ref<BugReportUI::CustomInputField> _emailField, _contentField;
    engine::Ref<engine::Text> _emailPlaceholder, _contentPlaceholder;

    static UIPopup* Build(engine::GameObject* parent);

    // Readies the form for a showing: the remembered e-mail, an empty description, every box unticked
    // and the send button off.
    void Setup();
    void OnClickYes();
    void OnClickExit() { Hide(); }
    bool ValidateConditions();
    // The report as it is mailed: the e-mail as typed, the player id and the description.
    std::string BuildMessage() const;
    void SendEmail(const std::string& message);
    void SendCompletedCallback(const std::optional<std::string>& error);
    bool AllBoxesTicked() const;

    void OnDisable() override;

private:
    void ApplyCheckboxRule();
    engine::Fresh<bool> isInitialize = false;
};
