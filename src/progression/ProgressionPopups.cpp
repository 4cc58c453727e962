#include "progression/ProgressionPopups.h"

#include "progression/rewards/PopupGetFoodEvent.h"
#include "ui/PopupSlot.h"

namespace progression {

namespace {
ui::IProgressionPopups& NotYet() {
    return ui::IProgressionPopups::Null();
}
}  // namespace

void ProgressionPopups::ShowCharInfo(PopupSlot& slot, ui::CharInfoTabPage tab) {
    NotYet().ShowCharInfo(slot, tab);
}
UIPopup* ProgressionPopups::ShowOfflineReward(PopupSlot& slot, const Setting& setting) {
    return NotYet().ShowOfflineReward(slot, setting);
}
UIPopup* ProgressionPopups::ShowLevelUpEvent(PopupSlot& slot, int level,
                                             const Data::LevelRewards& levelRewards) {
    return NotYet().ShowLevelUpEvent(slot, level, levelRewards);
}
void ProgressionPopups::ShowPlayerLevel(PopupSlot& slot) {
    NotYet().ShowPlayerLevel(slot);
}
void ProgressionPopups::ShowDailyMission(PopupSlot& slot) {
    NotYet().ShowDailyMission(slot);
}
void ProgressionPopups::ShowCharCollection(PopupSlot& slot) {
    NotYet().ShowCharCollection(slot);
}
UIPopup* ProgressionPopups::ShowAttendanceCheck(PopupSlot& slot) {
    return NotYet().ShowAttendanceCheck(slot);
}
void ProgressionPopups::ShowGetFoodEvent(PopupSlot& slot, const std::vector<std::string>& foodIDs,
                                         const std::vector<int>& foodCounts) {
    auto* popup = slot.GetOrCreate<PopupGetFoodEvent>(&PopupGetFoodEvent::Build);
    if (!popup) return;
    popup->Show();
    popup->Setup(foodIDs, foodCounts);
}
void ProgressionPopups::ShowGemInducingPurchase(PopupSlot& slot, const ui::GemInducingPurchase& offer) {
    NotYet().ShowGemInducingPurchase(slot, offer);
}

}  // namespace progression
