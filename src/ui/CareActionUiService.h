#pragma once
#include "pet/CareActionUi.h"

namespace ui {

// The main UI's side of the toilet, the bath and feeding.
class CareActionUiService : public pet::ICareActionUi {
public:
    void PulseCleaningGauge() override;
    void BlockScreenTouch(bool isBlock) override;
    void BlockScreenTouchForDuration(float seconds) override;
    bool IsBlockScreen() override;
    bool IsPointerOverUI() override;
    void SetSoapHintVisible(bool visible) override;
    void ShowShowerHead() override;
    void HideShowerHead() override;
    void ShowFoodShop() override;
};

}  // namespace ui
