#include "pet/CareActionUi.h"

#include "core/Services.h"

namespace pet {

ICareActionUi& ICareActionUi::Null() {
    // Created on the first call and shared by all callers, so the returned reference stays valid
    // until the program shuts down.
    static NullCareActionUi null;
    return null;
}

void NullCareActionUi::PulseCleaningGauge() {
    core::Services::LogMissing("ICareActionUi", "PulseCleaningGauge");
}
void NullCareActionUi::BlockScreenTouch(bool) {
    core::Services::LogMissing("ICareActionUi", "BlockScreenTouch");
}
void NullCareActionUi::BlockScreenTouchForDuration(float) {
    core::Services::LogMissing("ICareActionUi", "BlockScreenTouchForDuration");
}
bool NullCareActionUi::IsBlockScreen() {
    core::Services::LogMissing("ICareActionUi", "IsBlockScreen");
    // False here and in IsPointerOverUI means nothing is in the way, so a caller that waits for a
    // free screen is not held up.
    return false;
}
bool NullCareActionUi::IsPointerOverUI() {
    core::Services::LogMissing("ICareActionUi", "IsPointerOverUI");
    return false;
}
void NullCareActionUi::SetSoapHintVisible(bool) {
    core::Services::LogMissing("ICareActionUi", "SetSoapHintVisible");
}
void NullCareActionUi::ShowShowerHead() {
    core::Services::LogMissing("ICareActionUi", "ShowShowerHead");
}
void NullCareActionUi::HideShowerHead() {
    core::Services::LogMissing("ICareActionUi", "HideShowerHead");
}
void NullCareActionUi::ShowFoodShop() {
    core::Services::LogMissing("ICareActionUi", "ShowFoodShop");
}

}  // namespace pet
