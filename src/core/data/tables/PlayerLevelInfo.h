#pragma once
#include <string>

#include "core/data/tables/IKey.h"

// One player level: the experience needed to leave it and the rewards for reaching it.
struct PlayerLevelInfo : IKey {
    static constexpr std::string_view TypeName = "PlayerLevelInfo";
    using KeyType = int;

    int key = 0;
    int needExp = 0;
    bool availableRewards = false;
    std::string rewards;  // reward list text, e.g. "money[coin]*100/money[gem]*5"

    TableKey Key() const override { return key; }
    KeyType KeyValue() const { return key; }

    template <class V>
    void VisitFields(V&& v) {
        v("key", key);
        v("needExp", needExp);
        v("availableRewards", availableRewards);
        v("rewards", rewards);
    }
};
