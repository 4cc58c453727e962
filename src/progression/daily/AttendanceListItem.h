#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/data/AttendanceCheckDataTable.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/OwnedRoutine.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class ClickMeAnim;

// One day of the attendance week: its rewards, and whether it is claimed, claimable or locked. Days
// are claimed through the popup's get button; the cell's own button never takes a tap.
class AttendanceListItem : public engine::Component {
public:
    std::vector<engine::Ref<engine::Image>> Image_RewardImage;
    std::vector<engine::Ref<engine::Text>> Text_RewardAmount;
    engine::Ref<engine::GameObject> highlightObj, rewardedObj, lockIconObj;
    engine::Ref<ClickMeAnim> clickMeAnim;
    engine::Ref<engine::Text> dayText;
    std::map<std::string, engine::Color> rewardTypeColors{{"coin", engine::Color::FromHex(0xFDC624)},
                                                          {"gem", engine::Color::FromHex(0xEE84C0)},
                                                          {"cook", engine::Color::FromHex(0x9D795A)}};
    int day = 0;
    Data::AttendanceCheckDataTable::DayRewards rewardDatas;
    engine::Ref<engine::Button> rewardButton;
    bool IsRewarded = false, IsCanGetReward = false;

    void Setup(int day, const Data::AttendanceCheckDataTable::DayRewards& rewards);
    // Claims the day when it is claimable.
    void OnClickItem();
    // Whether every reward of the day is of a kind the cell can grant.
    static bool IsKnownRewardType(const std::string& type);

private:
    engine::Task<> ClaimRoutine();
    // Grants the day; false, granting nothing, when a reward of it is of an unknown kind.
    bool GrantRewards(std::vector<std::string>& foodIds, std::vector<int>& foodCounts);

    engine::OwnedRoutine _claim;
};
