#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "core/data/tables/CharacterType.h"
#include "progression/costumes/CharCustomizingItemData.h"

namespace CharacterCustomizing {

using ItemPtr = std::shared_ptr<const Data::CharCustomizingItemData>;

namespace Data {
// One species' catalogue; the list order is the catalogue order.
struct CharacterItemAvailability {
    CharacterType characterType = CharacterType::Cheese;  // informative only
    std::vector<ItemPtr> availableItems;
};
}  // namespace Data

// The whole costume catalogue, per species. It does not change while the game runs.
class CharCustomizingDataLoader : public core::Singleton<CharCustomizingDataLoader> {
public:
    static constexpr std::string_view TypeName = "CharacterCustomizing.CharCustomizingDataLoader";

    // Filled with the shipped catalogue at creation unless something filled it before.
    std::map<CharacterType, Data::CharacterItemAvailability> customizingAvailabilityDict;

    void Awake() override;

    // The species' list, or null (logged) without an entry.
    const std::vector<ItemPtr>* GetAvailableItems(CharacterType species) const;
    // The first item of the species' list with exactly that name, or null (logged).
    ItemPtr GetItemData(CharacterType species, const std::string& itemName) const;

    // The shipped content: every species' list.
    static std::map<CharacterType, Data::CharacterItemAvailability> ShippedCatalogue();
};

}  // namespace CharacterCustomizing
