#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/data/Stats.h"
#include "core/data/tables/IKey.h"

// The personality stats one serving of a food adds.
struct FoodInfo : IKey {
    static constexpr std::string_view TypeName = "FoodInfo";
    using KeyType = std::string;

    std::string key;  // the food id, e.g. "food_apple"
    float statCute = 0.f;
    float statSmart = 0.f;
    float statTxiste = 0.f;
    float statLazy = 0.f;
    float statArtistic = 0.f;
    float statBluff = 0.f;

    TableKey Key() const override { return key; }
    const KeyType& KeyValue() const { return key; }

    // The columns whose name begins with "stat", in column order.
    std::vector<std::pair<std::string_view, float>> StatColumns() const;

    // A new Data::Stats holding every "stat" column in the field of the same name; a "stat" column
    // with no such field logs "FoodInfo.ToStats() - Unknown field: " + name.
    Data::Stats ToStats() const;

    template <class V>
    void VisitFields(V&& v) {
        v("key", key);
        v("statCute", statCute);
        v("statSmart", statSmart);
        v("statTxiste", statTxiste);
        v("statLazy", statLazy);
        v("statArtistic", statArtistic);
        v("statBluff", statBluff);
    }
};
