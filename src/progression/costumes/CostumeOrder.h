#pragma once
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "progression/costumes/CharCustomizingDataLoader.h"

namespace CharacterCustomizing {

// The text order of item names, the same in every language: the item names are ASCII keys, compared
// letter by letter with A-Z folded to a-z (other bytes by their value). Names that differ only in case
// are equal, so a stable sort keeps their catalogue order.
bool ItemNameLess(std::string_view a, std::string_view b);

// The collection's order: by name alone, equal names in catalogue order.
std::vector<ItemPtr> OrderByName(const std::vector<ItemPtr>& items);

// The costume tab's order, on four keys in turn: owned first; the currency None, then Coin, then Gem;
// the price; the name. Equal items keep catalogue order.
std::vector<ItemPtr> OrderForTab(const std::vector<ItemPtr>& items, const std::set<std::string>& owned);

}  // namespace CharacterCustomizing
