#pragma once
#include <string>

#include "core/data/tables/IKey.h"

// A daily mission, in display order.
struct Mission : IKey {
    static constexpr std::string_view TypeName = "Mission";
    using KeyType = std::string;

    std::string key;  // the mission id, e.g. "DailyCarePlay"
    std::string category;
    std::string type;        // thumbnail kind, e.g. "CarePlay"
    std::string descString;  // localisation key; its text takes goalCount as {0}
    std::string desc;        // the authors' note
    int goalCount = 0;
    std::string rewardType;  // "coin" or "gem"
    int rewardAmount = 0;
    bool isAd = false;

    TableKey Key() const override { return key; }
    const KeyType& KeyValue() const { return key; }

    template <class V>
    void VisitFields(V&& v) {
        v("key", key);
        v("category", category);
        v("type", type);
        v("descString", descString);
        v("desc", desc);
        v("goalCount", goalCount);
        v("rewardType", rewardType);
        v("rewardAmount", rewardAmount);
        v("isAd", isAd);
    }
};
