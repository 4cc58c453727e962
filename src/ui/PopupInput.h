#pragma once
#include <functional>
#include <string>

#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "ui/Setting.h"
#include "ui/UIPopup.h"

// A text-input popup (the coupon entry): a title, a field, a confirm button and an exit button. The
// confirm callback decides whether it closes.
class PopupInput : public UIPopup {
public:
    class InputSetting : public Setting {
    public:
        InputSetting(std::string popupTitle, std::string inputPlaceholder, std::string confirmText,
                     std::function<void(const std::string&)> confirmCallback)
            : PopupTitle(std::move(popupTitle)),
              InputPlaceholder(std::move(inputPlaceholder)),
              ConfirmText(std::move(confirmText)),
              ConfirmCallback(std::move(confirmCallback)) {}
        std::string PopupTitle, InputPlaceholder, ConfirmText;
        std::function<void(const std::string&)> ConfirmCallback;
    };

    PopupInput() = default;
    TIBBELOT_CLONEABLE(PopupInput)

    engine::Ref<engine::Button> m_ButtonYes, m_ButtonExit;
    engine::Ref<engine::Text> m_TextYes, m_TitleText, m_PlaceholderText;
    engine::Ref<engine::InputField> m_InputField;
    engine::Ref<engine::Image> m_ImageDim;

    // Another class of setting keeps the earlier texts and callback; the field is cleared in every case.
    void Setup(const Setting& setting);
    void OnClickYes();
    void OnClickExit() { Hide(); }
    void SetCallback(std::function<void(const std::string&)> yesCallback) {
        m_ClickYes = std::move(yesCallback);
    }
    void SetExit(bool visible);
    void SetDim(bool visible);

    // Finds its parts by path and wires its buttons.
    void Start() override;
    void OnDestroy() override { m_ClickYes = nullptr; }

private:
    void FindParts();
    engine::Fresh<std::function<void(const std::string&)>> m_ClickYes;
    engine::Fresh<bool> _found = false;
};
