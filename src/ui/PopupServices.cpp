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

void GenericPopupsService::ShowYes(core::YesSetting setting) {
    auto* manager = PopupManager::Instance();
    if (!manager) return;
    manager->ShowYes(PopupYesNo::YesSetting(
        setting.content, std::move(setting.yesAction),
        setting.yes.empty() ? std::nullopt : std::optional<std::string>(setting.yes), setting.hidePopupOnClickDim,
        std::nullopt, setting.autoHideOnClickYes, setting.visibleCloseButton, std::move(setting.onHideAction)));
}

void GenericPopupsService::ShowToast(const std::string& message, bool dim, UIAudioType, bool) {
    // The toast plays its own sound; particles come with the small effects.
    if (auto* manager = PopupManager::Instance()) manager->ShowToast(message, dim);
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
