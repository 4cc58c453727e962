/*
 * Keeps worn and owned costume items per species and announces changes to subscribers. EquipData
 * pairs a slot-to-name map with a list of positions that fixes the order of enumeration. The
 * record's methods change the data, save it, then push a message through one of two shared
 * subjects. Subscriptions filter those messages by species, so each handler hears only its own.
 * OnLoaded has to run after reading, because the positions are not stored and are rebuilt from the
 * saved order.
 */
#include "core/data/CharCustomizingSaveData.h"

#include <algorithm>
#include <exception>

#include "core/Logger.h"
#include "core/data/SaveNLoadManager.h"

using CustomLogger::Logger;

namespace CharacterCustomizing {

const char* ToString(EquipType type) {
    switch (type) {
        case EquipType::Head:
            return "Head";
        case EquipType::Body:
            return "Body";
        case EquipType::Leg:
            return "Leg";
        case EquipType::Accessory:
            return "Accessory";
        default:
            return "None";
    }
}

namespace Data {

namespace {

// A subscriber's failure is logged and ends only its own delivery.
template <class F, class... Args>
void Deliver(const F& action, Args&&... args) {
    // Catching here keeps an exception from a handler out of the subject's delivery and out of the
    // method that made the change.
    try {
        action(std::forward<Args>(args)...);
    } catch (const std::exception& e) {
        Logger::LogException(e);
    } catch (...) {
        Logger::LogError("A costume subscriber failed.");
    }
}

}  // namespace

bool EquipData::Set(EquipType slot, const std::string& name) {
    // Must be asked before the map is written, as the slot exists afterwards in either case.
    const bool added = !equipItemDictionary.ContainsKey(slot);
    equipItemDictionary.Set(slot, name);
    if (added) {
        if (!freed_.empty()) {
            // The latest hole is filled first. From Head, Body, Leg, removing Body and then Head
            // leaves holes 1 and 0; adding Accessory puts it at 0, ahead of Leg.
            positions_[freed_.back()] = slot;
            freed_.pop_back();
        } else {
            positions_.push_back(slot);
        }
    }
    // The stored order is rebuilt from the positions, because a filled hole may lie anywhere in
    // the list, not just at the end.
    equipItemOrder.clear();
    for (const auto& position : positions_)
        if (position) equipItemOrder.push_back(*position);
    return added;
}

std::optional<std::string> EquipData::Remove(EquipType slot) {
    std::string old;
    if (!equipItemDictionary.TryGetValue(slot, old)) return std::nullopt;
    equipItemDictionary.Remove(slot);
    auto it = std::find(positions_.begin(), positions_.end(), std::optional<EquipType>(slot));
    if (it != positions_.end()) {
        // The position is emptied, not erased, so the indexes held in freed_ stay valid.
        it->reset();
        freed_.push_back(static_cast<std::size_t>(it - positions_.begin()));
    }
    // Dropping one slot leaves the others in sequence, so the stored order still matches the
    // positions without a full rebuild.
    equipItemOrder.erase(std::remove(equipItemOrder.begin(), equipItemOrder.end(), slot),
                         equipItemOrder.end());
    return old;
}

std::vector<std::pair<EquipType, std::string>> EquipData::Pairs() const {
    std::vector<std::pair<EquipType, std::string>> pairs;
    for (const auto& position : positions_)
        if (position) pairs.emplace_back(*position, equipItemDictionary[*position]);
    return pairs;
}

// Treats the stored order as a hint and the map as the truth. With the order Body, Body, Leg and a
// map holding Head and Body, the result is Body, Head: the repeat and the unknown Leg are dropped,
// and the missing Head is appended.
void EquipData::RestoreOrder() {
    positions_.clear();
    // Old holes index the list just cleared, so they have to go with it.
    freed_.clear();
    for (EquipType slot : equipItemOrder) {
        const bool known = equipItemDictionary.ContainsKey(slot);
        const bool seen =
            std::find(positions_.begin(), positions_.end(), std::optional(slot)) != positions_.end();
        if (known && !seen) positions_.push_back(slot);
    }
    for (const auto& [slot, name] : equipItemDictionary)
        if (std::find(positions_.begin(), positions_.end(), std::optional(slot)) == positions_.end())
            positions_.push_back(slot);
    equipItemOrder.clear();
    // Every position is filled at this point, so each can be dereferenced unchecked.
    for (const auto& position : positions_) equipItemOrder.push_back(*position);
}

void CharCustomizingSaveData::OnLoaded() {
    for (auto& [species, data] : _equippedItemSubject) data.RestoreOrder();
    // This list covers only the current run, so it starts empty after a load.
    _purchasedItemSubject.clear();
}

void CharCustomizingSaveData::Save() const {
    SaveNLoadManager::SaveDataToLocal(std::string(SaveId));
}

bool CharCustomizingSaveData::HasItem(CharacterType species, const std::string& itemName) const {
    auto it = _purchasedItems.find(species);
    return it != _purchasedItems.end() && it->second.contains(itemName);
}

bool CharCustomizingSaveData::AddPurchasedItem(CharacterType species, const std::string& itemName) {
    // The set refuses a duplicate, which ends the call before anything is saved or announced.
    // Indexing creates the species' set on its first purchase.
    if (!_purchasedItems[species].insert(itemName).second) return false;
    _purchasedItemSubject[species].push_back(itemName);
    Save();
    purchased_.OnNext(species);
    return true;
}

void CharCustomizingSaveData::SetEquipData(CharacterType species, EquipType slot,
                                           const std::string& itemName) {
    // Indexing creates the species' entry when it has none. The result is kept to tell subscribers
    // whether the slot was filled or renamed.
    const bool added = _equippedItemSubject[species].Set(slot, itemName);
    Save();
    equipChanged_.OnNext({species, slot, itemName, added ? EquipChange::Added : EquipChange::Replaced});
}

void CharCustomizingSaveData::RemoveEquipData(CharacterType species, EquipType slot) {
    auto it = _equippedItemSubject.find(species);
    // Looked up with find, so removing from an unknown species does not create an entry.
    if (it == _equippedItemSubject.end()) return;
    auto old = it->second.Remove(slot);
    if (!old) return;
    Save();
    // The map no longer holds the name, so the one returned by Remove is passed on.
    equipChanged_.OnNext({species, slot, *old, EquipChange::Removed});
}

bool CharCustomizingSaveData::ExistEquipItem(CharacterType species, EquipType slot,
                                             const std::string& itemName) const {
    auto it = _equippedItemSubject.find(species);
    if (it == _equippedItemSubject.end()) return false;
    std::string worn;
    return it->second.equipItemDictionary.TryGetValue(slot, worn) && worn == itemName;
}

std::optional<std::vector<std::pair<EquipType, std::string>>> CharCustomizingSaveData::GetEquippedItem(
    CharacterType species) const {
    auto it = _equippedItemSubject.find(species);
    if (it == _equippedItemSubject.end()) return std::nullopt;
    return it->second.Pairs();
}

std::optional<std::vector<engine::rx::Subscription>> CharCustomizingSaveData::SubscribeEquipData(
    CharacterType species, EquipAction action, EquipAction removedAction) {
    if (!action) {
        Logger::LogError("action이 null입니다");
        return std::nullopt;
    }
    // From here on GetEquippedItem returns an empty list for this species instead of nullopt. The
    // entry is not saved by this call.
    _equippedItemSubject.try_emplace(species);
    // Builds an observer for one species and one kind of change. An empty handler is accepted and
    // skipped, which makes removedAction optional.
    auto on = [species](EquipChange::Kind kind, EquipAction handler) {
        return [species, kind, handler = std::move(handler)](const EquipChange& change) {
            if (change.species != species || change.kind != kind || !handler) return;
            Deliver(handler, change.species, change.slot, change.name);
        };
    };
    std::vector<engine::rx::Subscription> subscriptions;
    // Added and Replaced share the same action, so it is copied twice, while removedAction is used
    // once and can be moved. The caller gets three subscriptions, in the order added, replaced,
    // removed.
    subscriptions.push_back(equipChanged_.Subscribe(on(EquipChange::Added, action)));
    subscriptions.push_back(equipChanged_.Subscribe(on(EquipChange::Replaced, action)));
    subscriptions.push_back(equipChanged_.Subscribe(on(EquipChange::Removed, std::move(removedAction))));
    return subscriptions;
}

std::optional<engine::rx::Subscription> CharCustomizingSaveData::SubscribePurchasedItem(
    CharacterType species, PurchaseAction action) {
    if (!action) {
        Logger::LogError("action이 null입니다");
        return std::nullopt;
    }
    _purchasedItemSubject.try_emplace(species);
    return purchased_.Subscribe([this, species, action = std::move(action)](const CharacterType& bought) {
        if (bought != species) return;
        // The owned set is looked up at delivery, so it already contains the item just bought.
        // Both outcomes of the conditional yield a temporary, so the action works on a copy and
        // not on the record's own set.
        auto it = _purchasedItems.find(species);
        Deliver(action, it != _purchasedItems.end() ? it->second : std::set<std::string>{});
    });
}

}  // namespace Data
}  // namespace CharacterCustomizing
