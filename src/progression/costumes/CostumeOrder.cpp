/*
 * Sorts costume items for display, by name alone or by ownership, currency, price and name. Both
 * orders copy the non-null items into a new list and leave the input untouched, and both settle
 * names through ItemNameLess.
 */
#include "progression/costumes/CostumeOrder.h"

#include <algorithm>
#include <tuple>

namespace CharacterCustomizing {

namespace {
// Works on unsigned bytes, so values above 127 sort after ASCII even where char is signed. 'B'
// (66) becomes 98, the same as 'b'.
unsigned char Fold(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}
}  // namespace

bool ItemNameLess(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return Fold(x) < Fold(y); });
}

std::vector<ItemPtr> OrderByName(const std::vector<ItemPtr>& items) {
    std::vector<ItemPtr> sorted;
    for (const auto& item : items)
        if (item) sorted.push_back(item);
    // The comparison dereferences both items, which is why nulls were dropped first.
    std::stable_sort(sorted.begin(), sorted.end(), [](const ItemPtr& a, const ItemPtr& b) {
        return ItemNameLess(a->ItemName(), b->ItemName());
    });
    return sorted;
}

std::vector<ItemPtr> OrderForTab(const std::vector<ItemPtr>& items, const std::set<std::string>& owned) {
    std::vector<ItemPtr> sorted;
    for (const auto& item : items)
        if (item) sorted.push_back(item);
    auto key = [&](const ItemPtr& item) {
        // The enum's numeric order decides the currency order. An owned crown at 30 gems comes
        // before unowned free socks.
        return std::make_tuple(owned.contains(item->ItemName()) ? 0 : 1,
                               static_cast<int>(item->GetMoneyType()), item->Price());
    };
    std::stable_sort(sorted.begin(), sorted.end(), [&](const ItemPtr& a, const ItemPtr& b) {
        const auto ka = key(a), kb = key(b);
        if (ka != kb) return ka < kb;
        return ItemNameLess(a->ItemName(), b->ItemName());
    });
    return sorted;
}

}  // namespace CharacterCustomizing
