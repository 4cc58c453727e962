/*
 * Takes the main UI's place while none is registered, so callers need no check of their own. Each
 * call hands its name to LogMissing and draws nothing. Calls with a result answer as a screen that
 * holds no floating items would.
 */
#include "pet/CareUi.h"

#include "core/Services.h"

namespace pet {

// One shared object, built on the first call, so the reference stays valid for every caller.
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

// Callers have to accept null here; the mini-game bubble, for one, then starts no sequence.
FloatingUIItem* NullCareUi::CreateFloatingUIItem(FloatingUIItemType, engine::Transform*,
                                                 const FloatingUIItemSettings*) {
    core::Services::LogMissing("ICareUi", "CreateFloatingUIItem");
    return nullptr;
}
// False tells the low-care routine that nothing was removed, so it skips its pause.
bool NullCareUi::RemoveFloatingUIItem(engine::Transform*, FloatingUIItem*) {
    core::Services::LogMissing("ICareUi", "RemoveFloatingUIItem");
    return false;
}
void NullCareUi::PlayMoneyEffect(glm::vec3, int, Data::MoneyType) {
    core::Services::LogMissing("ICareUi", "PlayMoneyEffect");
}
void NullCareUi::PlayPoopClearEffect(glm::vec3) {
    core::Services::LogMissing("ICareUi", "PlayPoopClearEffect");
}
void NullCareUi::BlockScreenTouchForDuration(float, std::function<void()> action) {
    // Without a screen there is nothing to block; the caller's follow-up still runs.
    core::Services::LogMissing("ICareUi", "BlockScreenTouchForDuration");
    if (action) action();
}
void NullCareUi::ShowSleepingBottomBar(bool) {
    core::Services::LogMissing("ICareUi", "ShowSleepingBottomBar");
}

}  // namespace pet
