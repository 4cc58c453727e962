#pragma once
#include <array>
#include <optional>
#include <string_view>

// The species, in fixed order; the values key every per-species table row and column.
enum class CharacterType {
    Cheese = 0,
    Eggplant = 1,
    Onion = 2,
    Sparrow = 3,
    Pigeon = 4,
    Dove = 5,
    Magpie = 6,
    Catsamsaek = 7,
    Acornrat = 8,
    Catnoraeng = 9,
    Puppy = 10,
    Catsiamese = 11,
    Bear = 12,
    Bee = 13,
    Butterfly = 14,
    FennecFox = 15,
    PinkRabbit = 16,
    Reaper = 17,
};

inline constexpr int kCharacterTypeCount = 18;

inline constexpr std::array<std::string_view, kCharacterTypeCount> kCharacterTypeNames = {
    "Cheese", "Eggplant",   "Onion",     "Sparrow",    "Pigeon",     "Dove",
    "Magpie", "Catsamsaek", "Acornrat",  "Catnoraeng", "Puppy",      "Catsiamese",
    "Bear",   "Bee",        "Butterfly", "FennecFox",  "PinkRabbit", "Reaper",
};

// The member's name; empty for a value outside the enumeration.
constexpr std::string_view CharacterTypeName(CharacterType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < kCharacterTypeCount ? kCharacterTypeNames[static_cast<std::size_t>(i)]
                                             : std::string_view{};
}

// The member of that exact name.
constexpr std::optional<CharacterType> CharacterTypeFromName(std::string_view name) {
    for (int i = 0; i < kCharacterTypeCount; ++i)
        if (kCharacterTypeNames[static_cast<std::size_t>(i)] == name) return static_cast<CharacterType>(i);
    return std::nullopt;
}
