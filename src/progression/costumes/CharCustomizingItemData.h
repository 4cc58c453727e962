#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>

#include "core/MoneyType.h"
#include "core/data/CharCustomizingSaveData.h"

namespace CharacterCustomizing {

// The template object of a costume: what is attached at the socket of its slot. A sprite composition
// (a main sprite, and optionally a second one drawn with it), placed in the socket's space.
struct CostumePrefab {
    std::string sprite;
    std::string secondSprite;  // empty: none
    glm::vec3 secondOffset{0.f};
    glm::vec3 localPosition{0.f};
    glm::vec3 localEulerAngles{0.f};
    glm::vec3 localScale{1.f};
};

namespace Data {

// One costume item. Every reader goes through the getters, which a variant overrides.
class CharCustomizingItemData {
public:
    CharCustomizingItemData() = default;
    CharCustomizingItemData(EquipType equipType, std::string itemName, ::Data::MoneyType moneyType, int price,
                            std::string icon, std::shared_ptr<const CostumePrefab> prefab)
        : equipType(equipType),
          itemName(std::move(itemName)),
          moneyType(moneyType),
          price(price),
          icon(std::move(icon)),
          prefab(std::move(prefab)) {}
    virtual ~CharCustomizingItemData() = default;

    virtual EquipType GetEquipType() const { return equipType; }
    virtual const std::string& ItemName() const { return itemName; }
    virtual ::Data::MoneyType GetMoneyType() const { return moneyType; }
    virtual int Price() const { return price; }
    // The icon's sprite name; empty for none.
    virtual const std::string& Icon() const { return icon; }
    virtual std::shared_ptr<const CostumePrefab> Prefab() const { return prefab; }

protected:
    EquipType equipType = EquipType::None;
    std::string itemName;
    ::Data::MoneyType moneyType = ::Data::MoneyType::None;
    int price = 0;
    std::string icon;
    std::shared_ptr<const CostumePrefab> prefab;
};

// A variant of another item: each getter gives the override unless it holds its unset value (-1 for the
// slot, the currency and the price; exactly the empty text for the name; none for icon and template).
class CharCustomizingOverrideItemData : public CharCustomizingItemData {
public:
    explicit CharCustomizingOverrideItemData(std::shared_ptr<const CharCustomizingItemData> baseItemData)
        : baseItemData(std::move(baseItemData)) {}

    EquipType GetEquipType() const override;
    const std::string& ItemName() const override;
    ::Data::MoneyType GetMoneyType() const override;
    int Price() const override;
    const std::string& Icon() const override;
    std::shared_ptr<const CostumePrefab> Prefab() const override;
    void SetOverridenPrefab(std::shared_ptr<const CostumePrefab> item) { overridenPrefab = std::move(item); }

    std::shared_ptr<const CharCustomizingItemData> baseItemData;
    int overridenEquipType = -1;
    std::string overridenItemName;
    int overridenMoneyType = -1;
    int overridenPrice = -1;
    std::string overridenIcon;
    std::shared_ptr<const CostumePrefab> overridenPrefab;

private:
    static const std::string& Empty();
};

}  // namespace Data
}  // namespace CharacterCustomizing
