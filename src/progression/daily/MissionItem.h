#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/data/MissionData.h"
#include "core/data/tables/Mission.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/OwnedRoutine.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"
#include "platform/engine/rx/Subscription.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// One row of the daily-mission popup: thumbnail, description, progress bar and the state on the right
// (in progress, claimable, claimed). It follows its mission's count and state for its lifetime.
class MissionItem : public engine::Component {
public:
    // The claim callback gets the reward type of the claimed mission.
    using ClaimCallback = std::function<void(const std::string& rewardType)>;

    std::map<Data::MissionState, engine::Color> stateColors{
        {Data::MissionState::Progress, engine::Color::FromHex(0xFCFAF7)},
        {Data::MissionState::Full, engine::Color::FromHex(0xFFE5BF)},
        {Data::MissionState::Rewarded, engine::Color::FromHex(0xD7ECE3)}};
    engine::Color missionAllColor = engine::Color::FromHex(0xFFFFC0);
    engine::Color progressColor = engine::Color::FromHex(0xFF8383);
    engine::Color rewardedColor = engine::Color::FromHex(0x8DD4B6);
    engine::Color coinColor = engine::Color::White();
    engine::Color gemColor = engine::Color::White();

    void Setup(const Mission& mission, ClaimCallback onClaimed);
    Data::MissionState GetMissionState() const { return _state; }
    const Mission& GetMission() const { return _mission; }
    // The thumbnail sprite name of a mission type.
    static std::string ThumbnailSpriteName(const std::string& type);
    // The claim: at once, or after the mission video for an ad mission; grants only when it succeeds.
    void OnClickGetReward();

    void OnDestroy() override;

private:
    engine::Task<> ClaimRoutine();
    void UpdateMissionState(Data::MissionState state);
    void UpdateCount(int count);
    void Grant();

    Mission _mission;
    ClaimCallback _onClaimed;
    Data::MissionState _state = Data::MissionState::Progress;
    bool _claiming = false;
    engine::OwnedRoutine _claim;
    std::vector<engine::rx::Subscription> _subscriptions;
};
