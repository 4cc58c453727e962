#include "core/data/DataTableLoader.h"
#include "core/data/MissionData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/tables/Mission.h"

namespace Data {

namespace {
constexpr const char* kMissionAll = "DailyMissionAll";

const Mission* FindMission(const std::string& id) {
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

}  // namespace Data
