/*
 * Identifies the data tables by a fixed number, lists them for iteration and maps each to its
 * name. The enumeration, the array and the switch hold the same members in the same order, and a
 * new table has to be added to all three.
 */
#pragma once
#include <array>
#include <string_view>

// The twelve data tables. TypeForKey (TypeForKey.h) names each one's row type.
enum class DataTableKey {
    Shop = 0,
    CharacterCareInfo = 1,
    Characters = 2,
    Stat = 3,
    StatCombination = 4,
    FoodInfo = 5,
    Common = 6,
    PlayerLevel = 7,
    Mission = 8,
    AttendanceCheck = 9,
    LevelUpPrice = 10,
    LevelUpExp = 11,
};

// Element i is the member whose value is i. The size is written out, so it has to grow with the
// enumeration; a member left out here is skipped by loops over this array.
inline constexpr std::array<DataTableKey, 12> kAllDataTableKeys = {
    DataTableKey::Shop,
    DataTableKey::CharacterCareInfo,
    DataTableKey::Characters,
    DataTableKey::Stat,
    DataTableKey::StatCombination,
    DataTableKey::FoodInfo,
    DataTableKey::Common,
    DataTableKey::PlayerLevel,
    DataTableKey::Mission,
    DataTableKey::AttendanceCheck,
    DataTableKey::LevelUpPrice,
    DataTableKey::LevelUpExp,
};

// The member's name; the shipped table is the file "data/<name>.json".
constexpr std::string_view DataTableKeyName(DataTableKey key) {
    // There is no default case, which lets a compiler warn when a new member has no name here.
    switch (key) {
        case DataTableKey::Shop:
            return "Shop";
        case DataTableKey::CharacterCareInfo:
            return "CharacterCareInfo";
        case DataTableKey::Characters:
            return "Characters";
        case DataTableKey::Stat:
            return "Stat";
        case DataTableKey::StatCombination:
            return "StatCombination";
        case DataTableKey::FoodInfo:
            return "FoodInfo";
        case DataTableKey::Common:
            return "Common";
        case DataTableKey::PlayerLevel:
            return "PlayerLevel";
        case DataTableKey::Mission:
            return "Mission";
        case DataTableKey::AttendanceCheck:
            return "AttendanceCheck";
        case DataTableKey::LevelUpPrice:
            return "LevelUpPrice";
        case DataTableKey::LevelUpExp:
            return "LevelUpExp";
    }
    // Reached only by a value cast from outside the enumeration.
    return "?";
}
