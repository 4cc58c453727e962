#pragma once
#include <map>
#include <string>
#include <string_view>

#include "core/data/ISavable.h"
#include "platform/engine/Clock.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/rx/ReactiveProperty.h"

namespace Data {

enum class MissionState { Progress = 0, Full = 1, Rewarded = 2 };

// One daily mission's progress.
struct MissionProgressInfo {
    engine::rx::ReactiveProperty<int> Count{0};
    engine::rx::ReactiveProperty<MissionState> State{MissionState::Progress};

    template <class V>
    void VisitFields(V& v) {
        v("Count", Count);
        v("State", State);
    }
};

// The daily missions (save id "MissionSaveData"). The mission rules belong to the progression layer;
// this is the stored state.
class MissionData : public core::Savable<MissionData> {
public:
    static constexpr std::string_view TypeName = "Data.MissionData";
    static constexpr std::string_view SaveId = "MissionSaveData";

    std::map<std::string, MissionProgressInfo> DailyMissionData;
    engine::DateTime LastInit{0, engine::DateTimeKind::Local};

    template <class V>
    void VisitFields(V& v) {
        v("DailyMissionData", DailyMissionData);
        v("LastInit", LastInit);
    }

    // New game: no missions yet, stamped with the local now.
    void Init() override {
        DailyMissionData.clear();
        LastInit = engine::Clock::Now();
    }
    void OnLoaded() override { AddMissingMissionEntries(); }

    // ---- progress reports ----
    // Adds count to a mission's progress; false, changing nothing, for an id without entry or table
    // row and for a mission that is already Full or Rewarded. Reaching the goal makes it Full and
    // counts one for "DailyMissionAll". Saves the record.
    bool IncrementMissionProgressCount(const std::string& missionId, int count);
    // A fresh entry for every mission of the table that has none; saved entries stay as they are.
    void AddMissingMissionEntries();
};

}  // namespace Data
