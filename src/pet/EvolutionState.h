#pragma once
#include <cstdint>
#include <functional>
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

// One evolution request: no next species means a level-up of the species the pet shows. Pay, when set,
// takes the request's price once the evolution's result is written, so a failed write or a kill before
// never costs money; it answers whether the money was taken.
struct EvolutionInfo {
    std::optional<CharacterType> NextCharacter;
    std::function<bool()> Pay;
    bool IsLevelUpEvolution() const { return !NextCharacter.has_value(); }
};
