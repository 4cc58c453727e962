#pragma once
#include "core/data/tables/IKey.h"

// The pet's experience needed to evolve while the player is at Level.
struct LevelUpExpData : IKey {
    static constexpr std::string_view TypeName = "LevelUpExpData";
    using KeyType = int;

    int Level = 0;
    int Exp = 0;

    TableKey Key() const override { return Level; }
    KeyType KeyValue() const { return Level; }

    template <class V>
    void VisitFields(V&& v) {
        v("Level", Level);
        v("Exp", Exp);
    }
};
