#pragma once
#include <vector>

#include "platform/engine/OwnedRoutine.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"
#include "platform/engine/rx/Subscription.h"
#include "ui/UIPopup.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class AttendanceListItem;

// The attendance week, one cell per day. The get button claims every claimable day after the
// attendance placement; the confirm button, shown when nothing is left, closes the popup.
class PopupAttendanceCheck : public UIPopup {
public:
    static constexpr const char* Kind = "PopupAttendanceCheck";
    // The day cells the popup is built with.
    static constexpr int kCellCount = 7;

    engine::Ref<engine::Button> ButtonGetReward, ButtonConfirm;
    engine::Ref<engine::GameObject> ListItemContainer;
    std::vector<engine::Ref<AttendanceListItem>> ListItems;
    bool isInit = false;

    // Init the first time, else RefreshListItems.
    void Setup();
    // Fills the cells and subscribes to the week and the day; false when it had run already.
    bool Init();
    void RefreshListItems();
    void OnClickGetReward();

    static UIPopup* Build(engine::GameObject* parent);

protected:
    void OnShow() override;

private:
    void FillListItems();
    engine::Task<> ClaimRoutine();

    std::vector<engine::rx::Subscription> _subscriptions;
    engine::OwnedRoutine _claim;
    bool _claiming = false;
    bool _subscribed = false;
};
