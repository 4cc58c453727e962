#pragma once
#include <string>
#include <vector>

#include "ui/IProgressionPopups.h"

namespace progression {

// The popups of the rewards and progression layer, as PopupManager opens them. The ones this layer
// does not make yet answer as the Null owner does (the coming-soon toast).
class ProgressionPopups : public ui::IProgressionPopups {
public:
    void ShowCharInfo(PopupSlot& slot, ui::CharInfoTabPage tab) override;
    UIPopup* ShowOfflineReward(PopupSlot& slot, const Setting& setting) override;
    UIPopup* ShowLevelUpEvent(PopupSlot& slot, int level, const Data::LevelRewards& levelRewards) override;
    void ShowPlayerLevel(PopupSlot& slot) override;
    void ShowDailyMission(PopupSlot& slot) override;
    void ShowCharCollection(PopupSlot& slot) override;
    UIPopup* ShowAttendanceCheck(PopupSlot& slot) override;
    void ShowGetFoodEvent(PopupSlot& slot, const std::vector<std::string>& foodIDs,
                          const std::vector<int>& foodCounts) override;
    void ShowGemInducingPurchase(PopupSlot& slot, const ui::GemInducingPurchase& offer) override;
};

}  // namespace progression
