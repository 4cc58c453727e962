#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/data/tables/CharacterType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/rx/Subscription.h"
#include "progression/costumes/CharCustomizingDataLoader.h"

namespace engine {
class Transform;
}

namespace CharacterCustomizing {

// Marks the root of an attached costume object.
class CharCustomizingItem : public engine::Component {};

// The attachment point of each slot on a model.
using CustomizingSocket = std::map<EquipType, engine::Ref<engine::Transform>>;

// On a pet model: shows the saved costumes of its species and follows every later change of them.
// Equip/UnEquip change only what this model shows (the costume tab's previews), never the record.
class CharCustomizingObject : public engine::Component {
public:
    CharCustomizingObject() = default;
    CharCustomizingObject(CustomizingSocket socket, CharacterType species)
        : customizingSocket(std::move(socket)), characterType(species) {}

    CustomizingSocket customizingSocket;
    CharacterType characterType = CharacterType::Cheese;

    void OnEnable() override;
    void OnDestroy() override;

    void Equip(EquipType slot, const ItemPtr& item);
    void UnEquip(EquipType slot);
    void UnEquipAll();
    bool ExistEquipItem(EquipType slot, const std::string& itemName) const;
    // Loads the saved pairs and follows the record; once.
    void Initialize();
    // Removes every shown item and shows the saved ones again (the end of a preview).
    void ShowSaved();

    // What the model shows now, by slot: the item's name.
    std::map<EquipType, std::string> Shown() const;

private:
    void Load();
    void OnChanged(EquipType slot, const std::string& itemName);
    ItemPtr Lookup(const std::string& itemName) const;

    std::map<EquipType, std::pair<std::string, engine::Ref<CharCustomizingItem>>> _equipItems;
    std::vector<engine::rx::Subscription> _subscriptions;
    bool _initialized = false;
};

}  // namespace CharacterCustomizing
