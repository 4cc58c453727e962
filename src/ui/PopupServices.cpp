#include "ui/PopupServices.h"

#include "core/localization/Extend.h"
#include "ui/PopupManager.h"
#include "ui/PopupLoading.h"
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

void GenericPopupsService::ShowYesNo(const core::YesSetting& setting) {
    auto* manager = PopupManager::Instance();
    if (!manager) return;
    manager->ShowYes(PopupYesNo::YesSetting(
        setting.content, setting.yesAction,
        setting.yes.empty() ? std::nullopt : std::optional<std::string>(setting.yes), setting.hidePopupOnClickDim,
        std::nullopt, setting.autoHideOnClickYes, setting.visibleCloseButton));
}

void GenericPopupsService::ShowLoading(const core::LoadingSetting& setting) {
    if (auto* manager = PopupManager::Instance())
        manager->ShowLoading(PopupLoading::LoadingSetting(setting.contentText, setting.isDim, setting.isLoadingIcon));
}

void GenericPopupsService::CloseLoading() {
    if (auto* manager = PopupManager::Instance()) manager->CloseLoading();
}

void ToastService::ShowToast(const std::string& textKey, const std::string& arg, bool withDim) {
    auto* manager = PopupManager::Instance();
    if (!manager) return;
    const std::string text = arg.empty() ? Localization::Extend::ToLocalize(textKey)
                                         : Localization::Extend::ToLocalize(textKey, arg);
    manager->ShowToast(text, withDim);
}

}  // namespace ui
