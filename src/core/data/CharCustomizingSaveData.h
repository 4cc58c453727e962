#pragma once
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/data/ISavable.h"
#include "core/data/tables/CharacterType.h"
#include "platform/engine/rx/ReactiveDictionary.h"
#include "platform/engine/rx/Subject.h"
#include "platform/engine/rx/Subscription.h"

namespace CharacterCustomizing {

enum class EquipType { None = -1, Head = 0, Body = 1, Leg = 2, Accessory = 3 };

// The member's name, "None" for any value that is not a member.
const char* ToString(EquipType type);

namespace Data {

// One species' worn items: the item name per slot. Pairs enumerate in the order they were added, except
// that a pair added after a removal takes the place of the most recently removed pair; the stored order
// is kept when the record is read back.
struct EquipData {
    engine::rx::ReactiveDictionary<EquipType, std::string> equipItemDictionary;
    // The enumeration order as stored; kept in step with the map by Set and Remove.
    std::vector<EquipType> equipItemOrder;

    template <class V>
    void VisitFields(V& v) {
        v("equipItemDictionary", equipItemDictionary);
        v("equipItemOrder", equipItemOrder);
    }

    // Fills or renames the slot; true when the slot was empty.
    bool Set(EquipType slot, const std::string& name);
    // Empties the slot; the name it held, or nullopt when it held none.
    std::optional<std::string> Remove(EquipType slot);
    // The pairs in map order.
    std::vector<std::pair<EquipType, std::string>> Pairs() const;
    // After loading: the positions follow the stored order; slots the order misses go last, by slot.
    void RestoreOrder();

private:
    std::vector<std::optional<EquipType>> positions_;  // with the holes removals left
    std::vector<std::size_t> freed_;                   // holes, most recent last
};

// Costumes (save id "CharCustomizingData"): worn items and owned items, per species. Every operation that
// changes a stored map writes the record first and tells the subscribers after, so a subscriber that fails
// can neither lose the change nor keep the others from hearing it.
class CharCustomizingSaveData : public core::Savable<CharCustomizingSaveData> {
public:
    static constexpr std::string_view TypeName = "CharacterCustomizing.Data.CharCustomizingSaveData";
    static constexpr std::string_view SaveId = "CharCustomizingData";

    using EquipAction = std::function<void(CharacterType, EquipType, const std::string&)>;
    using PurchaseAction = std::function<void(const std::set<std::string>&)>;

    std::map<CharacterType, EquipData> _equippedItemSubject;
    std::map<CharacterType, std::set<std::string>> _purchasedItems;
    // Names bought during this run, per species, in order; never stored.
    std::map<CharacterType, std::vector<std::string>> _purchasedItemSubject;

    template <class V>
    void VisitFields(V& v) {
        v("_equippedItemSubject", _equippedItemSubject);
        v("_purchasedItems", _purchasedItems);
    }

    void Init() override {}
    void OnLoaded() override;

    bool HasItem(CharacterType species, const std::string& itemName) const;
    // Owns the name; true when it was new (then saved and announced), false when already owned.
    bool AddPurchasedItem(CharacterType species, const std::string& itemName);
    // The species wears the name in the slot (a replacement is announced also for the same name).
    void SetEquipData(CharacterType species, EquipType slot, const std::string& itemName);
    // Empties the slot; nothing is saved or announced when it was empty.
    void RemoveEquipData(CharacterType species, EquipType slot);
    bool ExistEquipItem(CharacterType species, EquipType slot, const std::string& itemName) const;
    // The species' pairs in map order, or nullopt when the species has no entry yet.
    std::optional<std::vector<std::pair<EquipType, std::string>>> GetEquippedItem(
        CharacterType species) const;

    // action on a filled or renamed slot (new name), removedAction on an emptied slot (old name); nothing
    // is delivered at once. Creates an empty entry for a species without one. nullopt without an action.
    std::optional<std::vector<engine::rx::Subscription>> SubscribeEquipData(CharacterType species,
                                                                            EquipAction action,
                                                                            EquipAction removedAction);
    // After each purchase for the species, with its whole owned set. nullopt without an action.
    std::optional<engine::rx::Subscription> SubscribePurchasedItem(CharacterType species,
                                                                   PurchaseAction action);

private:
    struct EquipChange {
        CharacterType species;
        EquipType slot;
        std::string name;
        enum Kind { Added, Replaced, Removed } kind;
    };

    void Save() const;
    engine::rx::Subject<EquipChange> equipChanged_;
    engine::rx::Subject<CharacterType> purchased_;
};

}  // namespace Data
}  // namespace CharacterCustomizing
