/*
 * Opens each service popup through the slot the caller passes in. The slot returns its popup or
 * creates it with the given build function, and nothing is shown when it returns null.
 */
#include "services/ServicePopups.h"

#include "services/bugreport/PopupBugReport.h"
#include "services/option/PopupOption.h"
#include "services/share/PopupScreenShot.h"
#include "ui/PopupSlot.h"

namespace services {

void ServicePopups::ShowOption(PopupSlot& slot) {
    if (auto* popup = slot.GetOrCreate(&PopupOption::Build)) popup->Show();
}

void ServicePopups::ShowBugReport(PopupSlot& slot) {
    if (auto* popup = slot.GetOrCreate<PopupBugReport>(&PopupBugReport::Build)) {
        // Runs on every opening, before Show, even when the slot already held the form.
        popup->Setup();
        popup->Show();
    }
}

void ServicePopups::ShowScreenShot(PopupSlot& slot, const Setting& setting) {
    if (auto* popup = slot.GetOrCreate<PopupScreenShot>(&BuildPopupScreenShot)) popup->Show(setting);
}

}  // namespace services
