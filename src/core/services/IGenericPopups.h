#pragma once
#include <functional>
#include <string>

#include "core/audio/UIAudioType.h"

namespace core {

// A yes-only popup (PopupYesNo.YesSetting): content is final text; an empty yes text means the
// popup's own; onHideAction runs after every hide (yes, close button, dim tap, back key).
struct YesSetting {
    std::string content;
    std::function<void()> yesAction;
    std::string yes;
    bool hidePopupOnClickDim = true;
    bool autoHideOnClickYes = true;
    bool visibleCloseButton = true;
    std::function<void()> onHideAction;
};

// The loading popup (PopupLoading.LoadingSetting).
struct LoadingSetting {
    std::string contentText;
    bool isDim = false;
    bool isLoadingIcon = true;
};

// The popup service's generic popups as the start-up checks and the platform services (account, ads)
// open them, before and beside the home.
class IGenericPopups {
public:
    virtual ~IGenericPopups() = default;
    virtual void ShowYes(YesSetting setting) = 0;
    virtual void ShowLoading(const LoadingSetting& setting) = 0;
    virtual void CloseLoading() = 0;
    virtual void ShowToast(const std::string& message, bool dim, UIAudioType sound, bool particles) = 0;

    // Without the popup service nothing shows; a yes-only popup counts as hidden at once, so its
    // on-hide action runs (nobody is left waiting for a popup that never shows).
    static IGenericPopups& Null();
};

class NullGenericPopups : public IGenericPopups {
public:
    void ShowYes(YesSetting setting) override;
    void ShowLoading(const LoadingSetting& setting) override;
    void CloseLoading() override;
    void ShowToast(const std::string& message, bool dim, UIAudioType sound, bool particles) override;
};

}  // namespace core
