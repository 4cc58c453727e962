#pragma once
#include <functional>
#include <string>

namespace core {

// A yes-only popup (PopupYesNo.YesSetting): content is final text; an empty yes text means the
// popup's default.
struct YesSetting {
    std::string content;
    std::function<void()> yesAction;
    std::string yes;
    bool hidePopupOnClickDim = true;
    bool autoHideOnClickYes = true;
    bool visibleCloseButton = true;
};

// The loading popup (PopupLoading.LoadingSetting).
struct LoadingSetting {
    std::string contentText;
    bool isDim = false;
    bool isLoadingIcon = true;
};

// The generic popups the game-server checks open (PopupManager's openers).
class IGenericPopups {
public:
    virtual ~IGenericPopups() = default;
    virtual void ShowYesNo(const YesSetting& setting) = 0;
    virtual void ShowLoading(const LoadingSetting& setting) = 0;
    virtual void CloseLoading() = 0;

    // Without the popup service nothing opens and no action runs.
    static IGenericPopups& Null();
};

class NullGenericPopups : public IGenericPopups {
public:
    void ShowYesNo(const YesSetting& setting) override;
    void ShowLoading(const LoadingSetting& setting) override;
    void CloseLoading() override;
};

}  // namespace core
