#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/data/tables/CharacterType.h"

// The pet's readiness to evolve.
enum class EvolutionState : std::int32_t { NotEnoughExp = 0, Ready = 1, NotExist = 2 };

inline std::string_view EvolutionStateName(EvolutionState state) {
    switch (state) {
        case EvolutionState::NotEnoughExp:
            return "NotEnoughExp";
        case EvolutionState::Ready:
            return "Ready";
        default:
            return "NotExist";
    }
}

// One evolution request: no next species means a level-up of the species the pet shows.
struct EvolutionInfo {
    std::optional<CharacterType> NextCharacter;
    bool IsLevelUpEvolution() const { return !NextCharacter.has_value(); }
};
