#pragma once
#include <string>

namespace ui {

// Opens a toast: a short text over the game that goes away by itself. Reached through
// core::Services::Get<ui::IToastService>(); the popup framework registers the real one, and until then
// the Null one logs that toasts are missing.
class IToastService {
public:
    virtual ~IToastService() = default;
    // textKey is a localisation key; arg fills its {0}. withDim is accepted and changes nothing on screen.
    virtual void ShowToast(const std::string& textKey, const std::string& arg = {}, bool withDim = false) = 0;

    static IToastService& Null();
};

}  // namespace ui
