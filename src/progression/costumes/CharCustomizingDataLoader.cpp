/*
 * Keeps the costume catalogue by species and answers lookups in it. GetItemData searches the list
 * that GetAvailableItems finds, so an unknown species is logged by both.
 */
#include "progression/costumes/CharCustomizingDataLoader.h"

#include "core/Logger.h"

using CustomLogger::Logger;

namespace CharacterCustomizing {

void CharCustomizingDataLoader::Awake() {
    Singleton::Awake();
    if (GetGameObject()->IsDestroyed()) return;
    // A catalogue filled in before Awake is kept whole, not merged with the shipped one.
    if (customizingAvailabilityDict.empty()) customizingAvailabilityDict = ShippedCatalogue();
}

// The pointer leads into the map, so it holds only while that entry exists. A species with an
// empty list gives a valid pointer, not null.
const std::vector<ItemPtr>* CharCustomizingDataLoader::GetAvailableItems(CharacterType species) const {
    auto it = customizingAvailabilityDict.find(species);
    if (it == customizingAvailabilityDict.end()) {
        Logger::LogError(std::string(CharacterTypeName(species)) + "에 해당하는 아이템이 없습니다");
        return nullptr;
    }
    return &it->second.availableItems;
}

ItemPtr CharCustomizingDataLoader::GetItemData(CharacterType species, const std::string& itemName) const {
    const auto* items = GetAvailableItems(species);
    if (!items) {
        Logger::LogError("availableItems가 null입니다");
        return nullptr;
    }
    // Null entries in a list are skipped.
    for (const auto& item : *items)
        if (item && item->ItemName() == itemName) return item;
    Logger::LogError(std::string(CharacterTypeName(species)) + "에 해당하는 " + itemName +
                     " 아이템이 없습니다");
    return nullptr;
}

}  // namespace CharacterCustomizing
