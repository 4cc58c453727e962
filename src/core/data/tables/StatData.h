#pragma once
#include <string>

#include "core/data/tables/IKey.h"

// A personality stat's value at a new game; key is the stat's field name, such as "statCute".
struct StatData : IKey {
    static constexpr std::string_view TypeName = "StatData";
    using KeyType = std::string;

    std::string key;
    float start = 0.f;

    TableKey Key() const override { return key; }
    const KeyType& KeyValue() const { return key; }

    template <class V>
    void VisitFields(V&& v) {
        v("key", key);
        v("start", start);
    }
};
