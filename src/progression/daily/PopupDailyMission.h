#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/data/MissionData.h"
#include "platform/engine/Ref.h"
#include "ui/UIPopup.h"

namespace engine {
class GameObject;
class ScrollRect;
}  // namespace engine
class MissionItem;

// The daily missions, one row per mission of the table: the first row stays on top, then the
// claimable ones, then those in progress, then the claimed ones.
class PopupDailyMission : public UIPopup {
public:
    static constexpr const char* Kind = "PopupDailyMission";

    engine::Ref<engine::GameObject> missionContainer;
    // Makes one row under the container.
    std::function<MissionItem*(engine::GameObject* container)> missionItemPrefab;
    engine::Ref<engine::ScrollRect> missionScrollRect;
    bool isInitialize = false;
    std::vector<engine::Ref<MissionItem>> missionItems;

    // Makes the rows the first time, orders them and scrolls to the top.
    void Setup();
    void ReorderMissions();
    static int GetStateWeight(Data::MissionState state);
    void OnGetReward(const std::string& rewardType);

    // The popup under the layer, inactive.
    static UIPopup* Build(engine::GameObject* parent);

private:
    void LayOutRows();
};
