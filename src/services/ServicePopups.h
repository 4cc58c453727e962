#pragma once
#include "ui/IServicePopups.h"

namespace services {

// The popups this layer owns, as PopupManager opens them: the settings popup, the bug-report form and
// the photograph share popup.
class ServicePopups : public ui::IServicePopups {
public:
    void ShowOption(PopupSlot& slot) override;
    void ShowBugReport(PopupSlot& slot) override;
    void ShowScreenShot(PopupSlot& slot, const Setting& setting) override;
};

}  // namespace services
