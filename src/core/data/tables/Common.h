#pragma once
#include <string>

#include "core/data/tables/IKey.h"

// A named tuning constant, kept as text; callers parse numbers and "," lists themselves.
struct Common : IKey {
    static constexpr std::string_view TypeName = "Common";
    using KeyType = std::string;

    std::string key;
    std::string value;

    TableKey Key() const override { return key; }
    const KeyType& KeyValue() const { return key; }

    template <class V>
    void VisitFields(V&& v) {
        v("key", key);
        v("value", value);
    }
};
