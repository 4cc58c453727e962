#pragma once
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "core/data/ISavable.h"
#include "core/data/tables/CharacterType.h"
#include "platform/engine/rx/ReactiveDictionary.h"

namespace CharacterCustomizing {

enum class EquipType { None = -1, Head = 0, Body = 1, Leg = 2, Accessory = 3 };

namespace Data {

// One species' worn items: the item name per slot.
struct EquipData {
    engine::rx::ReactiveDictionary<EquipType, std::string> equipItemDictionary;

    template <class V>
    void VisitFields(V& v) {
        v("equipItemDictionary", equipItemDictionary);
    }
};

// Costumes (save id "CharCustomizingData"): worn items and owned items, per species. The costume rules
// belong to the progression layer; this is the stored state.
class CharCustomizingSaveData : public core::Savable<CharCustomizingSaveData> {
public:
    static constexpr std::string_view TypeName = "CharacterCustomizing.Data.CharCustomizingSaveData";
    static constexpr std::string_view SaveId = "CharCustomizingData";

    std::map<CharacterType, EquipData> _equippedItemSubject;
    std::map<CharacterType, std::set<std::string>> _purchasedItems;

    template <class V>
    void VisitFields(V& v) {
        v("_equippedItemSubject", _equippedItemSubject);
        v("_purchasedItems", _purchasedItems);
    }

    void Init() override {}
    void OnLoaded() override {}
};

}  // namespace Data
}  // namespace CharacterCustomizing
