#pragma once
#include <string>

namespace ui {

// Opens a toast: a short text over the game that goes away by itself. The popup framework registers
// the real one; until then the Null one only logs the text key.
class IToastService {
public:
    virtual ~IToastService() = default;
    // textKey is a localisation key; arg fills its {0}. withDim dims the screen behind it.
    virtual void ShowToast(const std::string& textKey, const std::string& arg = {}, bool withDim = false) = 0;

    static IToastService& Get();
    static void Register(IToastService* implementation);
    static void Unregister(IToastService* implementation);
};

}  // namespace ui
