#include "pet/CareUi.h"

#include "core/Services.h"

namespace pet {

ICareUi& ICareUi::Null() {
    static NullCareUi null;
    return null;
}

void NullCareUi::SetAllCareGaugesInstantly() {
    core::Services::LogMissing("ICareUi", "SetAllCareGaugesInstantly");
}
void NullCareUi::SetWakeupTimeText(const std::string&) {
    core::Services::LogMissing("ICareUi", "SetWakeupTimeText");
}
void NullCareUi::RemoveAllFloatingUIItems(engine::Transform*) {
    core::Services::LogMissing("ICareUi", "RemoveAllFloatingUIItems");
}
void NullCareUi::StartCameraShake(float, float) {
    core::Services::LogMissing("ICareUi", "StartCameraShake");
}

}  // namespace pet
