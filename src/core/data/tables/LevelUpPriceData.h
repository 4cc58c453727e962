/*
 * Holds one level's prices as a row with a text column per species. Level serves as the row key,
 * and GetValue picks a column by CharacterType. A new species needs a member here, a line in
 * VisitFields and a case in GetValue, besides its place in CharacterType.
 */
#pragma once
#include <string>

#include "core/data/tables/CharacterType.h"
#include "core/data/tables/IKey.h"

// The price of reaching character level Level, per species ("300_coin", "20_gem").
struct LevelUpPriceData : IKey {
    static constexpr std::string_view TypeName = "LevelUpPriceData";
    using KeyType = int;

    int Level = 0;
    std::string Cheese, Eggplant, Onion, Sparrow, Pigeon, Dove, Magpie, Catsamsaek, Acornrat, Catnoraeng,
        Puppy, Catsiamese, Bear, Bee, Butterfly, FennecFox, PinkRabbit, Reaper;

    TableKey Key() const override { return Level; }
    KeyType KeyValue() const { return Level; }

    // The species' column; throws std::invalid_argument "Invalid Character Type" for any other value.
    const std::string& GetValue(CharacterType type) const;

    // The visitor gets each column name with a mutable reference, so it can fill the row as well
    // as read it. The names are spelled separately from the members and have to be kept in step by
    // hand.
    template <class V>
    void VisitFields(V&& v) {
        v("Level", Level);
        v("Cheese", Cheese);
        v("Eggplant", Eggplant);
        v("Onion", Onion);
        v("Sparrow", Sparrow);
        v("Pigeon", Pigeon);
        v("Dove", Dove);
        v("Magpie", Magpie);
        v("Catsamsaek", Catsamsaek);
        v("Acornrat", Acornrat);
        v("Catnoraeng", Catnoraeng);
        v("Puppy", Puppy);
        v("Catsiamese", Catsiamese);
        v("Bear", Bear);
        v("Bee", Bee);
        v("Butterfly", Butterfly);
        v("FennecFox", FennecFox);
        v("PinkRabbit", PinkRabbit);
        v("Reaper", Reaper);
    }
};
