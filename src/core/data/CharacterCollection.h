#pragma once
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "core/data/ISavable.h"
#include "core/data/SaveWithDelay.h"
#include "core/data/tables/CharacterType.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/Event.h"

namespace Data {

// The species the player owns (save id "CharacterCollection"): unlock count per species, which is that
// species' character level, capped at the common value "character_level_max".
class CharacterCollection : public core::Savable<CharacterCollection> {
public:
    static constexpr std::string_view TypeName = "Data.CharacterCollection";
    static constexpr std::string_view SaveId = "CharacterCollection";

    using UnlockListener = engine::Delegate<void(CharacterType, int)>;

    CharacterCollection() = default;
    CharacterCollection(CharacterCollection&&) = default;
    CharacterCollection& operator=(CharacterCollection&&) = default;

    // Stored; absent until a new game or a load makes it.
    std::optional<std::map<CharacterType, int>> _unlockedCharacterCountDict;

    template <class V>
    void VisitFields(V& v) {
        v("_unlockedCharacterCountDict", _unlockedCharacterCountDict);
    }

    // New game: {Cheese: 1}.
    void Init() override;
    void OnLoaded() override;

    bool UnlockCharacter(CharacterType character, bool delaySave);
    // Count + 1 (1 for a new species), kept at the maximum level beyond it (false, no event).
    bool AddUnlockCount(CharacterType character);
    void Save(bool delaySave);

    // The unlock count, or none when the species is locked.
    std::optional<int> IsCharacterUnlocked(CharacterType character) const;
    int GetCharacterLevel(CharacterType characterType) const;
    int GetMaxLevel() const { return _maxLevel; }
    bool GetOverMaxLevel(CharacterType characterType) const;
    bool IsAllCollected() const;
    bool IsAllCollectedAndOverMaxLevel() const;
    bool ExistEvolvableCharacter() const;
    // The species of the characters table, in table order, that are still locked.
    std::vector<CharacterType> GetEvolvableCharacters() const;

    // Listeners survive record reloads; one is never held twice.
    static void SubscribeUnlockEvent(const UnlockListener& action) { unlockEvent.AddUnique(action); }
    static void UnSubscribeUnlockEvent(const UnlockListener& action) { unlockEvent.Remove(action); }

private:
    bool HasMap() const;

    static inline engine::Event<CharacterType, int> unlockEvent;
    int _maxLevel = 0;
    ::SaveWithDelay _saveWithDelay;
};

}  // namespace Data
