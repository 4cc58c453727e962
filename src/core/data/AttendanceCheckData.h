#pragma once
#include <map>
#include <string_view>

#include "core/data/AttendanceCheckDataTable.h"
#include "core/data/ISavable.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/rx/ReactiveProperty.h"

namespace Data {

// The attendance check (save id "AttendanceCheckData"): the claimed days of the current week and the
// latest unlocked day. A new day after 07:00 unlocks the next day only once every earlier day is
// claimed; after the week's last day the week starts over.
class AttendanceCheckData : public core::Savable<AttendanceCheckData> {
public:
    static constexpr std::string_view TypeName = "Data.AttendanceCheckData";
    static constexpr std::string_view SaveId = "AttendanceCheckData";

    std::map<int, bool> isRewardedDataDic;
    engine::DateTime LastAttendanceCheck{0, engine::DateTimeKind::Local};
    engine::rx::ReactiveProperty<int> CurrentWeek{1};
    engine::rx::ReactiveProperty<int> CurrentDay{1};
    // Whether the top bar's attendance badge is lit; not stored, the first daily check sets it.
    engine::rx::ReactiveProperty<bool> AlertAttendance{false};

    template <class V>
    void VisitFields(V& v) {
        v("isRewardedDataDic", isRewardedDataDic);
        v("LastAttendanceCheck", LastAttendanceCheck);
        v("CurrentWeek", CurrentWeek);
        v("CurrentDay", CurrentDay);
    }

    void Init() override {}
    void OnLoaded() override {}

    // The daily check: on a new day (or the first check of a new game) the day advances and the badge
    // lights; otherwise the badge follows whether a day is left to claim. True when the day advanced.
    bool UpdateAttendanceStatus();
    bool IsRewarded(int day) const;
    bool IsCanGetReward(int day) const { return day <= CurrentDay.Value() && !IsRewarded(day); }
    bool IsLeftCanGetReward() const { return IsLeftCanGetReward(CurrentDay.Value()); }
    bool IsLeftCanGetReward(int day) const;
    // Records the day as claimed, puts the badge out when nothing is left, saves.
    void CheckRewarded(int day);
    std::map<int, AttendanceCheckDataTable::DayRewards> GetWeekRewards() const {
        return AttendanceCheckDataTable::GetRewardsForWeek(CurrentWeek.Value());
    }

private:
    void AddCurrentDays();
    [[maybe_unused]] bool _logging = false;
};

}  // namespace Data
