#pragma once

namespace data {

// Registers the data-table lookups of core::Seams (CommonValue, PlayerLevelRows, StatStartValues,
// LevelUpExp, CharacterKeys, FoodKeys) over DataTableLoader.
void RegisterTableSeams();

}  // namespace data
