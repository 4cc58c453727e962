#pragma once
#include <functional>
#include <string>
#include <vector>

class PopupSlot;
class Setting;
class UIPopup;

namespace Data {
class LevelRewards;
}

namespace ui {

// The pages of the character-information popup; None keeps the page it shows.
enum class CharInfoTabPage { None = -1, Info = 0, Costume = 1, Skin = 2 };

// What the gem offer shows and runs.
struct GemInducingPurchase {
    std::string content;
    int gemAmount = 0;
    std::function<void()> onBuySucceed;
    std::function<void()> onClosed;
    bool hideOnClickDimmed = true;
};

// The popups the rewards and progression layer owns, as PopupManager opens them. Each opener makes its
// popup once in the slot it is given (the slot knows the layer) and shows it; the ones that answer a
// popup answer the slot's instance, or none when nothing opened.
class IProgressionPopups {
public:
    virtual ~IProgressionPopups() = default;
    // Shown first, then the page selected unless it is None.
    virtual void ShowCharInfo(PopupSlot& slot, CharInfoTabPage tab) = 0;
    // Open already: the setting applied again, not shown again. Otherwise made once, set up and shown.
    // A setting of another class is refused by the popup's setup with an argument error.
    virtual UIPopup* ShowOfflineReward(PopupSlot& slot, const Setting& setting) = 0;
    virtual UIPopup* ShowLevelUpEvent(PopupSlot& slot, int level, const Data::LevelRewards& levelRewards) = 0;
    // Init(), then shown.
    virtual void ShowPlayerLevel(PopupSlot& slot) = 0;
    // Setup(), then shown.
    virtual void ShowDailyMission(PopupSlot& slot) = 0;
    virtual void ShowCharCollection(PopupSlot& slot) = 0;
    // Init(), or RefreshListItems() when it was initialised already; shown unless it is open.
    virtual UIPopup* ShowAttendanceCheck(PopupSlot& slot) = 0;
    // Shown first, then the foods and their counts set, index by index.
    virtual void ShowGetFoodEvent(PopupSlot& slot, const std::vector<std::string>& foodIDs,
                                  const std::vector<int>& foodCounts) = 0;
    virtual void ShowGemInducingPurchase(PopupSlot& slot, const GemInducingPurchase& offer) = 0;

    // Until the layer registers: nothing opens, the player sees the coming-soon toast, and no level-up
    // popup ever shows.
    static IProgressionPopups& Null();
};

class NullProgressionPopups : public IProgressionPopups {
public:
    void ShowCharInfo(PopupSlot& slot, CharInfoTabPage tab) override;
    UIPopup* ShowOfflineReward(PopupSlot& slot, const Setting& setting) override;
    UIPopup* ShowLevelUpEvent(PopupSlot& slot, int level, const Data::LevelRewards& levelRewards) override;
    void ShowPlayerLevel(PopupSlot& slot) override;
    void ShowDailyMission(PopupSlot& slot) override;
    void ShowCharCollection(PopupSlot& slot) override;
    UIPopup* ShowAttendanceCheck(PopupSlot& slot) override;
    void ShowGetFoodEvent(PopupSlot& slot, const std::vector<std::string>& foodIDs,
                          const std::vector<int>& foodCounts) override;
    void ShowGemInducingPurchase(PopupSlot& slot, const GemInducingPurchase& offer) override;
};

}  // namespace ui
