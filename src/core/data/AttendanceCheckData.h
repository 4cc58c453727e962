#pragma once
#include <map>
#include <string_view>

#include "core/data/ISavable.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/rx/ReactiveProperty.h"

namespace Data {

// The attendance check (save id "AttendanceCheckData"): the claimed days of the current week and the
// latest unlocked day. The daily rules belong to the progression layer; this is the stored state.
class AttendanceCheckData : public core::Savable<AttendanceCheckData> {
public:
    static constexpr std::string_view TypeName = "Data.AttendanceCheckData";
    static constexpr std::string_view SaveId = "AttendanceCheckData";

    std::map<int, bool> isRewardedDataDic;
    engine::DateTime LastAttendanceCheck{0, engine::DateTimeKind::Local};
    engine::rx::ReactiveProperty<int> CurrentWeek{1};
    engine::rx::ReactiveProperty<int> CurrentDay{1};

    template <class V>
    void VisitFields(V& v) {
        v("isRewardedDataDic", isRewardedDataDic);
        v("LastAttendanceCheck", LastAttendanceCheck);
        v("CurrentWeek", CurrentWeek);
        v("CurrentDay", CurrentDay);
    }

    void Init() override {}
    void OnLoaded() override {}

private:
    [[maybe_unused]] bool _logging = false;
};

}  // namespace Data
