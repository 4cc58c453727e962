#pragma once
#include <string>

#include "core/data/tables/IKey.h"

// Three stat names whose sum scores a species as the next evolution (CharactersInfo::combination).
struct StatCombination : IKey {
    static constexpr std::string_view TypeName = "StatCombination";
    using KeyType = int;

    int key = 0;
    std::string stat1;
    std::string stat2;
    std::string stat3;

    TableKey Key() const override { return key; }
    KeyType KeyValue() const { return key; }

    template <class V>
    void VisitFields(V&& v) {
        v("key", key);
        v("stat1", stat1);
        v("stat2", stat2);
        v("stat3", stat3);
    }
};
