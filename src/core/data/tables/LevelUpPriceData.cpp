/*
 * Maps a species to its price column in one level's row. The result refers to the row's own
 * string, so it is valid only while the row lives and is not changed. The text is returned
 * unparsed; for Puppy in a row whose Puppy column is "300_coin", the caller gets "300_coin".
 */
#include "core/data/tables/LevelUpPriceData.h"

#include <stdexcept>

const std::string& LevelUpPriceData::GetValue(CharacterType type) const {
    switch (type) {
        case CharacterType::Cheese:
            return Cheese;
        case CharacterType::Eggplant:
            return Eggplant;
        case CharacterType::Onion:
            return Onion;
        case CharacterType::Sparrow:
            return Sparrow;
        case CharacterType::Pigeon:
            return Pigeon;
        case CharacterType::Dove:
            return Dove;
        case CharacterType::Magpie:
            return Magpie;
        case CharacterType::Catsamsaek:
            return Catsamsaek;
        case CharacterType::Acornrat:
            return Acornrat;
        case CharacterType::Catnoraeng:
            return Catnoraeng;
        case CharacterType::Puppy:
            return Puppy;
        case CharacterType::Catsiamese:
            return Catsiamese;
        case CharacterType::Bear:
            return Bear;
        case CharacterType::Bee:
            return Bee;
        case CharacterType::Butterfly:
            return Butterfly;
        case CharacterType::FennecFox:
            return FennecFox;
        case CharacterType::PinkRabbit:
            return PinkRabbit;
        case CharacterType::Reaper:
            return Reaper;
    }
    // No default case stands above, so a compiler can warn about an unhandled species; only a
    // value outside the enumeration gets here.
    throw std::invalid_argument("Invalid Character Type");
}
