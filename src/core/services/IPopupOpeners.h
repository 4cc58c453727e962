#pragma once
#include <functional>
#include <string>

namespace core {

// The popups the core opens (PopupManager's openers).
class IPopupOpeners {
public:
    virtual ~IPopupOpeners() = default;
    // The shared yes/no popup with the localised text of contentKey; yesAction runs on yes.
    virtual void ShowYesNo(const std::string& contentKey, std::function<void()> yesAction) = 0;

    // Without the popup service no popup opens and no action runs.
    static IPopupOpeners& Null();
};

class NullPopupOpeners : public IPopupOpeners {
public:
    void ShowYesNo(const std::string& contentKey, std::function<void()> yesAction) override;
};

}  // namespace core
