#pragma once
#include <functional>
#include <string>

#include "core/audio/UIAudioType.h"

namespace core {

// What the platform services (the account service, the ad service) show through the popup service:
// PopupManager's shared yes-only popup and its toast.
class IPlatformPopups {
public:
    // PopupYesNo.YesSetting: content, yes action, yes text (empty: the popup's own "yes"), whether a
    // dim tap hides it, whether yes hides it, whether the close button shows, and the action run
    // after every hide (yes, close button, dim tap, back key).
    struct YesSetting {
        std::string content;
        std::function<void()> yesAction;
        std::string yes;
        bool hidePopupOnClickDim = true;
        bool autoHideOnClickYes = true;
        bool visibleCloseButton = true;
        std::function<void()> onHideAction;
    };
    virtual ~IPlatformPopups() = default;
    virtual void ShowYes(YesSetting setting) = 0;
    virtual void ShowToast(const std::string& message, bool dim, UIAudioType sound, bool particles) = 0;

    // Without the popup service nothing shows; a yes-only popup counts as hidden at once, so its
    // on-hide action runs (nobody is left waiting for a popup that never shows).
    static IPlatformPopups& Null();
};

class NullPlatformPopups : public IPlatformPopups {
public:
    void ShowYes(YesSetting setting) override;
    void ShowToast(const std::string& message, bool dim, UIAudioType sound, bool particles) override;
};

}  // namespace core
