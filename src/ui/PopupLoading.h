#pragma once
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/Setting.h"
#include "ui/UIPopup.h"

// A wait over the whole screen: a text, a spinning icon and a dim that is invisible when dimming is off
// (it still takes every touch). Its icon spins on unscaled time.
class PopupLoading : public UIPopup {
public:
    class LoadingSetting : public Setting {
    public:
        LoadingSetting(std::string contentText, bool isDim, bool isLoadingIcon)
            : ContentText(std::move(contentText)), IsDim(isDim), IsLoadingIcon(isLoadingIcon) {}
        std::string ContentText;
        bool IsDim;
        bool IsLoadingIcon;
    };

    PopupLoading() = default;
    TIBBELOT_CLONEABLE(PopupLoading)

    engine::Ref<engine::Text> contentText;
    engine::Ref<engine::GameObject> loadingObj;
    engine::Ref<engine::Image> imgDim;
    engine::Color defaultDimColor{0.f, 0.f, 0.f, 0.45f};

    void Setup(const Setting& setting);
    void SetDim(bool isVisible);
    void SetLoadingIcon(bool isVisible);
    void SetText(const std::string& text);

    void Update() override;
};
