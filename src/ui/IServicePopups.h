#pragma once

class PopupSlot;
class Setting;

namespace ui {

// The popups the platform-services layer owns, as PopupManager opens them. Each opener makes its popup
// once in the slot it is given (the slot knows the layer) and shows it.
class IServicePopups {
public:
    virtual ~IServicePopups() = default;
    // The settings popup, without an argument.
    virtual void ShowOption(PopupSlot& slot) = 0;
    // The bug-report form: Setup() for a fresh opening, then shown.
    virtual void ShowBugReport(PopupSlot& slot) = 0;
    // The photograph share popup; its own Show(setting) applies the setting and shows it.
    virtual void ShowScreenShot(PopupSlot& slot, const Setting& setting) = 0;

    // Until the layer registers: nothing opens, the player sees the coming-soon toast.
    static IServicePopups& Null();
};

class NullServicePopups : public IServicePopups {
public:
    void ShowOption(PopupSlot& slot) override;
    void ShowBugReport(PopupSlot& slot) override;
    void ShowScreenShot(PopupSlot& slot, const Setting& setting) override;
};

}  // namespace ui
