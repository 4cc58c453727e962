#include "ui/PopupServices.h"

#include "core/localization/Extend.h"
#include "ui/PopupManager.h"
#include "ui/PopupYesNo.h"

namespace ui {

void PopupOpenersService::ShowYesNo(const std::string& contentKey, std::function<void()> yesAction) {
    auto* manager = PopupManager::Instance();
    if (!manager) return;
    // Default button texts, no icon, closes on a tap outside, both the no and the close button, and it
    // hides itself after either button.
    manager->ShowYesNo(
        PopupYesNo::YesNoSetting(Localization::Extend::ToLocalize(contentKey), std::move(yesAction)));
}

void ToastService::ShowToast(const std::string& textKey, const std::string& arg, bool withDim) {
    auto* manager = PopupManager::Instance();
    if (!manager) return;
    const std::string text = arg.empty() ? Localization::Extend::ToLocalize(textKey)
                                         : Localization::Extend::ToLocalize(textKey, arg);
    manager->ShowToast(text, withDim);
}

}  // namespace ui
