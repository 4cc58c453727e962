#pragma once
#include <optional>
#include <string>
#include <utility>

#include "core/MoneyType.h"
#include "core/data/tables/IKey.h"

// A species: its pet scale range, its stat combination and its direct-purchase price.
struct CharactersInfo : IKey {
    static constexpr std::string_view TypeName = "CharactersInfo";
    using KeyType = int;

    int key = 0;  // the CharacterType value
    std::string name;
    float minScale = 1.f;
    float maxScale = 1.f;
    int combination = 0;      // a StatCombination key
    std::string getNowPrice;  // amount, "_", money type: "500_gem"
    bool enableGetNow = false;

    TableKey Key() const override { return key; }
    KeyType KeyValue() const { return key; }

    // The parsed getNowPrice, e.g. (Gem, 500) for "500_gem"; nullopt when it is empty or malformed
    // (a parse error is logged). Callers that need a pair use (None, 0) for nullopt.
    std::optional<std::pair<Data::MoneyType, int>> GetNowPrice() const;

    template <class V>
    void VisitFields(V&& v) {
        v("key", key);
        v("name", name);
        v("minScale", minScale);
        v("maxScale", maxScale);
        v("combination", combination);
        v("getNowPrice", getNowPrice);
        v("enableGetNow", enableGetNow);
    }
};
