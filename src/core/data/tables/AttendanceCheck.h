#pragma once
#include <string>

#include "core/data/tables/IKey.h"

// One reward of one attendance day; a day has as many rows as rewards.
struct AttendanceCheck : IKey {
    static constexpr std::string_view TypeName = "AttendanceCheck";
    using KeyType = std::string;

    std::string key;
    int week = 0;
    int day = 0;
    int rewardSequence = 0;
    std::string rewardType;     // "coin", "gem" or "cook"
    std::string rewardSubtype;  // the food id for "cook"
    int rewardAmount = 0;

    TableKey Key() const override { return key; }
    const KeyType& KeyValue() const { return key; }

    template <class V>
    void VisitFields(V&& v) {
        v("key", key);
        v("week", week);
        v("day", day);
        v("rewardSequence", rewardSequence);
        v("rewardType", rewardType);
        v("rewardSubtype", rewardSubtype);
        v("rewardAmount", rewardAmount);
    }
};
