#pragma once
#include "core/services/IGenericPopups.h"
#include "core/services/IPopupOpeners.h"
#include "ui/IToastService.h"

namespace ui {

// The core's popups: the shared yes/no popup with the exit question's options.
class PopupOpenersService : public core::IPopupOpeners {
public:
    void ShowYesNo(const std::string& contentKey, std::function<void()> yesAction) override;
};

// The generic popups the game-server checks open before the home exists (the update notice, loading).
class GenericPopupsService : public core::IGenericPopups {
public:
    void ShowYes(core::YesSetting setting) override;
    void ShowLoading(const core::LoadingSetting& setting) override;
    void CloseLoading() override;
    void ShowToast(const std::string& message, bool dim, UIAudioType sound, bool particles) override;
};

// Toasts for the layers below and beside the popup framework: localises the key, then shows it.
class ToastService : public IToastService {
public:
    void ShowToast(const std::string& textKey, const std::string& arg = {}, bool withDim = false) override;
};

}  // namespace ui
