/*
 * Opens the progression popups, each in a slot that the caller owns. The usual path is to get or
 * create the popup in its slot, give up if that fails, fill it with current data and show it.
 * Popups that may be asked for again while open are treated separately, so a repeat call refreshes
 * or returns them without showing them a second time. Two requests have no popup here and go to
 * the null implementation.
 */
#include "progression/ProgressionPopups.h"

#include "core/data/PlayerData.h"
#include "core/data/StaticData.h"
#include "progression/charinfo/PopupCharInfo.h"
#include "progression/daily/PopupAttendanceCheck.h"
#include "progression/daily/PopupDailyMission.h"
#include "progression/daily/PopupOfflineReward.h"
#include "progression/rewards/PopupGetFoodEvent.h"
#include "progression/rewards/PopupLevelUpEvent.h"
#include "progression/rewards/PopupPlayerLevel.h"
#include "ui/PopupSlot.h"

namespace progression {

namespace {
ui::IProgressionPopups& NotYet() {
    return ui::IProgressionPopups::Null();
}
}  // namespace

void ProgressionPopups::ShowCharInfo(PopupSlot& slot, ui::CharInfoTabPage tab) {
    auto* popup = slot.GetOrCreate<CharInfoUI::PopupCharInfo>(&CharInfoUI::PopupCharInfo::Build);
    if (!popup) return;
    popup->Init();
    // None leaves the tab as Init set it. The cast carries the number over unchanged, so the
    // values of the two enums must stay aligned.
    if (tab != ui::CharInfoTabPage::None) popup->SetTab(static_cast<CharInfoUI::PopupCharInfo::TabPage>(tab));
    popup->Show();
}
UIPopup* ProgressionPopups::ShowOfflineReward(PopupSlot& slot, const Setting& setting) {
    // Open already: only the offer is set up again (it grew while the app was away).
    const bool shown = slot.IsActive();
    // The slot's state was read before this call, so it tells whether a popup was already open
    // rather than describing one just created.
    auto* popup = slot.GetOrCreate<PopupOfflineReward>(&PopupOfflineReward::Build);
    if (!popup) return nullptr;
    popup->Setup(setting);
    if (!shown) popup->Show();
    return popup;
}
// Whatever level is announced, the popup offers the lowest pending one; a level reached while it is open
// waits its turn.
UIPopup* ProgressionPopups::ShowLevelUpEvent(PopupSlot& slot, int, const Data::LevelRewards&) {
    auto& player = Data::StaticData::Player();
    // The level and rewards passed in are ignored. If levels 3 and 4 are both pending, 3 is
    // offered, whichever was announced.
    const int pending = player.LowestPendingLevel();
    // Nothing left to claim: null tells the caller that no popup opened, and the slot isn't
    // touched.
    if (pending <= 0) return nullptr;
    auto* popup = slot.GetOrCreate<PopupLevelUpEvent>(&PopupLevelUpEvent::Build);
    if (!popup) return nullptr;
    // An open popup is returned before Setup, so its level and rewards don't change under the
    // player.
    if (popup->IsShown()) return popup;
    popup->Setup(pending, player.GetLevelRewards(pending));
    popup->Show();
    return popup;
}
void ProgressionPopups::ShowPlayerLevel(PopupSlot& slot) {
    auto* popup = slot.GetOrCreate<PopupPlayerLevel>(&PopupPlayerLevel::Build);
    if (!popup) return;
    popup->Init();
    popup->Show();
}
void ProgressionPopups::ShowDailyMission(PopupSlot& slot) {
    auto* popup = slot.GetOrCreate<PopupDailyMission>(&PopupDailyMission::Build);
    if (!popup) return;
    popup->Setup();
    popup->Show();
}
void ProgressionPopups::ShowCharCollection(PopupSlot& slot) {
    NotYet().ShowCharCollection(slot);
}
UIPopup* ProgressionPopups::ShowAttendanceCheck(PopupSlot& slot) {
    const bool shown = slot.IsActive();
    auto* popup = slot.GetOrCreate<PopupAttendanceCheck>(&PopupAttendanceCheck::Build);
    if (!popup) return nullptr;
    // Runs on every call, so a popup already open gets fresh attendance data; Show is skipped for
    // it.
    popup->Setup();
    if (!shown) popup->Show();
    return popup;
}
void ProgressionPopups::ShowGetFoodEvent(PopupSlot& slot, const std::vector<std::string>& foodIDs,
                                         const std::vector<int>& foodCounts) {
    auto* popup = slot.GetOrCreate<PopupGetFoodEvent>(&PopupGetFoodEvent::Build);
    if (!popup) return;
    // Shown first and filled after, the reverse of the other popups here, so Setup acts on a popup
    // already shown.
    popup->Show();
    popup->Setup(foodIDs, foodCounts);
}
void ProgressionPopups::ShowGemInducingPurchase(PopupSlot& slot, const ui::GemInducingPurchase& offer) {
    NotYet().ShowGemInducingPurchase(slot, offer);
}

}  // namespace progression
