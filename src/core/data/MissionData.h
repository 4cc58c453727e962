#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/data/ISavable.h"
#include "platform/engine/Clock.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/rx/ReactiveProperty.h"
#include "platform/engine/rx/Subscription.h"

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

// The daily missions (save id "MissionSaveData"): progress reports, claims and the reset at 07:00.
// It never calls the interface: the top bar follows the states itself.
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

    // ---- claims and the daily reset ----
    // For a Full mission: runs grant, makes it Rewarded (also when grant gave nothing) and saves. False,
    // running nothing, for an id without entry or a mission that is not Full.
    bool GetMissionReward(const std::string& missionId, const std::function<void()>& grant);
    // Once the day has turned since LastInit: every count 0 and Progress, stamped now, saved. True when
    // it reset.
    bool CheckResetMissions();

    // ---- reading ----
    MissionProgressInfo* TryGetMissionProgressInfo(const std::string& missionId);
    // Called at once with the current value; an empty subscription for an id without entry.
    engine::rx::Subscription SubscribeMissionProgressCount(const std::string& missionId,
                                                           std::function<void(int)> action);
    engine::rx::Subscription SubscribeMissionProgressState(const std::string& missionId,
                                                           std::function<void(MissionState)> action);
    // Whether any mission waits to be claimed (what the top bar's badge shows).
    bool IsAnyMissionFull() const;
};

}  // namespace Data
