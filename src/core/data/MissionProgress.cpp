/*
 * Moves each daily mission from Progress to Full to Rewarded, and back to Progress at the daily
 * reset. Entries live in the saved map while goals come from the mission table, so a progress
 * report needs both. Subscribers hear of a change from the entry's own reactive values, and the
 * record is saved after each report, claim or reset that takes effect.
 */
#include "core/ExtendClass.h"
#include "core/data/DataTableLoader.h"
#include "core/data/MissionData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/tables/Mission.h"

namespace Data {

namespace {
constexpr const char* kMissionAll = "DailyMissionAll";

const Mission* FindMission(const std::string& id) {
    // The loader or its table may be absent; both cases read as an unknown id.
    DataTableLoader* loader = DataTableLoader::Instance();
    const std::vector<Mission>* rows = loader ? loader->GetData<Mission>() : nullptr;
    if (!rows) return nullptr;
    for (const Mission& row : *rows)
        if (row.key == id) return &row;
    return nullptr;
}
}  // namespace

bool MissionData::IncrementMissionProgressCount(const std::string& missionId, int count) {
    auto it = DailyMissionData.find(missionId);
    if (it == DailyMissionData.end()) return false;
    MissionProgressInfo& info = it->second;
    if (info.State.Value() != MissionState::Progress) return false;
    const Mission* row = FindMission(missionId);
    if (!row) return false;
    info.Count.SetValue(info.Count.Value() + count);
    if (info.Count.Value() >= row->goalCount) {
        // Full is set before the nested report, so a save made inside that call already holds it.
        // The id test keeps the overall mission from counting itself. The count is not capped at
        // the goal: with a goal of 3, a count of 2 plus 5 is stored as 7.
        info.State.SetValue(MissionState::Full);
        if (missionId != kMissionAll) IncrementMissionProgressCount(kMissionAll, 1);
    }
    SaveNLoadManager::SaveDataToLocal(std::string(SaveId));
    return true;
}

void MissionData::AddMissingMissionEntries() {
    DataTableLoader* loader = DataTableLoader::Instance();
    const std::vector<Mission>* rows = loader ? loader->GetData<Mission>() : nullptr;
    if (!rows) return;
    for (const Mission& row : *rows) DailyMissionData.try_emplace(row.key);
}

bool MissionData::GetMissionReward(const std::string& missionId, const std::function<void()>& grant) {
    MissionProgressInfo* info = TryGetMissionProgressInfo(missionId);
    if (!info || info->State.Value() != MissionState::Full) return false;
    // The state is still Full while grant runs: if grant throws, nothing is marked or saved here
    // and the mission can be claimed again.
    if (grant) grant();
    info->State.SetValue(MissionState::Rewarded);
    SaveNLoadManager::SaveDataToLocal(std::string(SaveId));
    return true;
}

bool MissionData::CheckResetMissions() {
    // The reset moment is worked out from LastInit; a clock exactly on that moment already resets.
    if (core::ExtendClass::GetResetDateTime(LastInit) > engine::Clock::Now()) return false;
    for (auto& [id, info] : DailyMissionData) {
        info.Count.SetValue(0);
        info.State.SetValue(MissionState::Progress);
    }
    // The next reset is measured from this stamp, and one save covers it together with every
    // cleared entry.
    LastInit = engine::Clock::Now();
    SaveNLoadManager::SaveDataToLocal(std::string(SaveId));
    return true;
}

MissionProgressInfo* MissionData::TryGetMissionProgressInfo(const std::string& missionId) {
    auto it = DailyMissionData.find(missionId);
    return it == DailyMissionData.end() ? nullptr : &it->second;
}

engine::rx::Subscription MissionData::SubscribeMissionProgressCount(const std::string& missionId,
                                                                    std::function<void(int)> action) {
    MissionProgressInfo* info = TryGetMissionProgressInfo(missionId);
    if (!info) return {};
    return info->Count.Subscribe([action = std::move(action)](const int& count) { action(count); });
}

engine::rx::Subscription MissionData::SubscribeMissionProgressState(
    const std::string& missionId, std::function<void(MissionState)> action) {
    MissionProgressInfo* info = TryGetMissionProgressInfo(missionId);
    if (!info) return {};
    return info->State.Subscribe([action = std::move(action)](const MissionState& state) { action(state); });
}

bool MissionData::IsAnyMissionFull() const {
    for (const auto& [id, info] : DailyMissionData)
        if (info.State.Value() == MissionState::Full) return true;
    return false;
}

}  // namespace Data
