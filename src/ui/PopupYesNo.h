#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec4.hpp>

#include "core/localization/Languages.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Task.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Text.h"
#include "ui/Setting.h"
#include "ui/UIPopup.h"

// The one shared confirm popup: a message, a yes button (optionally with a price icon), a no button
// and a close button over a dimmed background.
class PopupYesNo : public UIPopup {
public:
    class YesNoSetting : public Setting {
    public:
        struct YesIconSetting {
            YesIconSetting(glm::vec4 yesContentPadding, std::shared_ptr<engine::Sprite> yesIcon,
                           float yesIconNTextSpacing, float yesIconPreferredHeight = 100,
                           float yesIconPreferredWidth = 100)
                : YesContentPadding(yesContentPadding),
                  YesIcon(std::move(yesIcon)),
                  YesIconNTextSpacing(yesIconNTextSpacing),
                  YesIconPreferredHeight(yesIconPreferredHeight),
                  YesIconPreferredWidth(yesIconPreferredWidth) {}
            glm::vec4 YesContentPadding;  // left, right, top, bottom
            std::shared_ptr<engine::Sprite> YesIcon;
            float YesIconNTextSpacing;
            float YesIconPreferredHeight;
            float YesIconPreferredWidth;
            // The coin and gem price icons; each call builds a new record.
            static YesIconSetting MainCoinDefaultSetting();
            static YesIconSetting MainGemDefaultSetting();
        };

        // A missing yes or no text becomes the localised "yes" or "no".
        YesNoSetting(std::string content, std::function<void()> yesAction,
                     std::function<void()> noAction = {}, std::optional<std::string> yes = std::nullopt,
                     std::optional<std::string> no = std::nullopt, bool hidePopupOnClickDim = true,
                     bool visibleNoButton = true, std::optional<YesIconSetting> iconSetting = std::nullopt,
                     bool autoHideOnClickYes = true, bool autoHideOnClickNo = true,
                     bool visibleCloseButton = true, std::function<void()> onHideAction = {});

        bool AutoHideOnClickNo;
        bool AutoHideOnClickYes;
        std::string Content;
        bool HidePopupOnClickDim;
        std::optional<YesIconSetting> IconSetting;
        std::string No;
        std::function<void()> NoAction;
        std::function<void()> OnHideAction;
        bool VisibleCloseButton;
        bool VisibleNoButton;
        std::string Yes;
        std::function<void()> YesAction;
    };

    // A yes-only popup: no no button, the no text empty, auto-hide on no.
    class YesSetting : public YesNoSetting {
    public:
        explicit YesSetting(std::string content, std::function<void()> yesAction = {},
                            std::optional<std::string> yes = std::nullopt, bool hidePopupOnClickDim = true,
                            std::optional<YesIconSetting> iconSetting = std::nullopt,
                            bool autoHideOnClickYes = true, bool visibleCloseButton = true,
                            std::function<void()> onHideAction = {});
    };

    PopupYesNo() = default;
    TIBBELOT_CLONEABLE(PopupYesNo)

    engine::Ref<engine::Button> CloseButton, YesButton, NoButton, dimButton;
    engine::Ref<engine::Image> yesIcon;
    engine::Ref<engine::LayoutElement> yesIconLayoutElement;
    engine::Ref<engine::HorizontalLayoutGroup> yesButtonGroup;
    engine::Ref<engine::Text> MessageText, YesText, NoText;

    // Every field is overwritten, so nothing of an earlier opening survives. Another class of setting is
    // ignored.
    void Setup(const Setting& setting);
    void SetYesIcon(const std::optional<YesNoSetting::YesIconSetting>& iconSetting);
    void SetMessage(const std::string& message);
    void SetNoButtonVisible(bool isVisible);
    void SetButtonText(const std::string& yes, const std::string& no);
    void SetCallback(std::function<void()> onYes, std::function<void()> onNo);
    void SetAutoHide(bool yes, bool no);
    void SetCloseButtonVisible(bool visible);
    void SetHidePopupOnClickDim(bool value) { _HidePopupOnClickDim = value; }
    void SetOnHideAction(std::function<void()> action) { OnHideAction = std::move(action); }

    void OnClickYes();
    void OnClickNo();
    void OnClickDim();

    // ---- waiting for the player's answer ----
    // Opens the shared popup with the setting and completes with the answer: true for yes; false for
    // no, the close button, a dim tap, the back key (a hide without yes), and when another opening
    // replaces the question before it was answered. So a caller never waits for ever. False at once
    // without the popup service.
    static engine::Task<bool> Ask(YesNoSetting setting);

    // Right-to-left languages read the buttons from the right: yes stands on the left, no on the right.
    static bool IsRightToLeft(Localization::Languages language) {
        return language == Localization::Languages::Arabic;
    }
    void ApplyReadingDirection(Localization::Languages language);

    void Awake() override;

protected:
    void OnHide() override;

private:
    bool _HidePopupOnClickDim = true;
    bool _isAutoHideOnClickYes = true;
    bool _isAutoHideOnClickNo = true;
    std::function<void()> OnYes, OnNo, OnHideAction;
    bool _wired = false;
    // The answer an Ask waits for; taken by the click or the hide that answers it.
    std::optional<engine::TaskCompletionSource<bool>> _pendingAnswer;
};
