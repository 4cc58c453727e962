#include "pet/CareUi.h"

#include "core/Logger.h"

namespace pet {
namespace {
ICareUi* s_ui = nullptr;
NullCareUi& Null() {
    static NullCareUi null;
    return null;
}
void LogOnce(bool& logged, const char* what) {
    if (logged) return;
    logged = true;
    CustomLogger::Logger::Log(std::string("No main UI yet: ") + what + " is not shown.");
}
}  // namespace

void NullCareUi::SetAllCareGaugesInstantly() {
    LogOnce(_loggedGauges, "the care gauges");
}
void NullCareUi::SetWakeupTimeText(const std::string&) {
    LogOnce(_loggedWakeup, "the wake-up countdown");
}
void NullCareUi::RemoveAllFloatingUIItems(engine::Transform*) {
    LogOnce(_loggedFloating, "floating items");
}
void NullCareUi::StartCameraShake(float, float) {
    LogOnce(_loggedShake, "the camera shake");
}

ICareUi& CareUi() {
    return s_ui ? *s_ui : Null();
}
void SetCareUi(ICareUi* ui) {
    s_ui = ui;
}

}  // namespace pet
