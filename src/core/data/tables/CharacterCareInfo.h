#pragma once
#include <string>

#include "core/data/tables/IKey.h"

// Care tuning per step, kept for the authors; no operation of the game reads it.
struct CharacterCareInfo : IKey {
    static constexpr std::string_view TypeName = "CharacterCareInfo";
    using KeyType = std::string;

    std::string key;
    float step = 0.f;
    float decreaseTime = 0.f;

    TableKey Key() const override { return key; }
    const KeyType& KeyValue() const { return key; }

    template <class V>
    void VisitFields(V&& v) {
        v("key", key);
        v("step", step);
        v("decreaseTime", decreaseTime);
    }
};
