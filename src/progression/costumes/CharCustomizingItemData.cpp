/*
 * Resolves the fields of a costume variant: each getter returns its own override if set, otherwise
 * asks the base item. The base is asked through virtual getters, so a variant of a variant
 * resolves step by step down the chain.
 */
#include "progression/costumes/CharCustomizingItemData.h"

namespace CharacterCustomizing::Data {

// The text getters return references, so the fallback must be an object that outlives the call.
const std::string& CharCustomizingOverrideItemData::Empty() {
    static const std::string empty;
    return empty;
}

// Without a base item an unset override reads as an unset value, never as the variant's own fields.
EquipType CharCustomizingOverrideItemData::GetEquipType() const {
    if (overridenEquipType != -1) return static_cast<EquipType>(overridenEquipType);
    return baseItemData ? baseItemData->GetEquipType() : EquipType::None;
}

const std::string& CharCustomizingOverrideItemData::ItemName() const {
    if (!overridenItemName.empty()) return overridenItemName;
    return baseItemData ? baseItemData->ItemName() : Empty();
}

::Data::MoneyType CharCustomizingOverrideItemData::GetMoneyType() const {
    if (overridenMoneyType != -1) return static_cast<::Data::MoneyType>(overridenMoneyType);
    return baseItemData ? baseItemData->GetMoneyType() : ::Data::MoneyType::None;
}

int CharCustomizingOverrideItemData::Price() const {
    // Only -1 means unset, so an override of 0 is a real price: with a base price of 300, 0 gives
    // 0 and -1 gives 300.
    if (overridenPrice != -1) return overridenPrice;
    return baseItemData ? baseItemData->Price() : 0;
}

const std::string& CharCustomizingOverrideItemData::Icon() const {
    if (!overridenIcon.empty()) return overridenIcon;
    return baseItemData ? baseItemData->Icon() : Empty();
}

std::shared_ptr<const CostumePrefab> CharCustomizingOverrideItemData::Prefab() const {
    if (overridenPrefab) return overridenPrefab;
    return baseItemData ? baseItemData->Prefab() : nullptr;
}

}  // namespace CharacterCustomizing::Data
