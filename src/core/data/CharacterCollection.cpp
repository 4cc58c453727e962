/*
 * Counts how often each species was unlocked and treats that count as its level, capped at
 * _maxLevel. The map is optional: unlocking creates it when absent, while the queries check HasMap
 * and, after a logged error, answer with none, false or an empty list. OnLoaded has to run before
 * the first unlock, because _maxLevel is 0 until then and AddUnlockCount would store 0 and report
 * failure. Questions about the whole collection compare the map with the characters table, which
 * is read again on each call.
 */
#include "core/data/CharacterCollection.h"

#include <algorithm>

#include "core/ExtendClass.h"
#include "core/Logger.h"
#include "core/data/DataTableLoader.h"
#include "core/data/SaveNLoadManager.h"

namespace Data {
namespace {
// Without a loader or a table the list is empty, so the evolvable queries then find nothing.
std::vector<CharacterType> TableSpecies() {
    std::vector<CharacterType> species;
    auto* loader = DataTableLoader::Instance();
    const std::vector<CharactersInfo>* table = loader ? loader->GetData<CharactersInfo>() : nullptr;
    if (!table) {
        CustomLogger::Logger::LogWarning("CharacterCollection: the characters table is not available");
        return species;
    }
    for (const CharactersInfo& row : *table) species.push_back(static_cast<CharacterType>(row.key));
    return species;
}
}  // namespace

void CharacterCollection::Init() {
    _unlockedCharacterCountDict = std::map<CharacterType, int>{{CharacterType::Cheese, 1}};
}

void CharacterCollection::OnLoaded() {
    if (!_unlockedCharacterCountDict) Init();
    _maxLevel = core::ExtendClass::ToInt(core::ExtendClass::ToCommon("character_level_max"));
}

bool CharacterCollection::HasMap() const {
    if (_unlockedCharacterCountDict) return true;
    CustomLogger::Logger::LogError("unlockedCharacters is null");
    return false;
}

bool CharacterCollection::UnlockCharacter(CharacterType character, bool delaySave) {
    if (!_unlockedCharacterCountDict) _unlockedCharacterCountDict.emplace();
    bool result = AddUnlockCount(character);
    // Saves even when the species was already at the maximum and the result is false.
    Save(delaySave);
    return result;
}

bool CharacterCollection::AddUnlockCount(CharacterType character) {
    if (!_unlockedCharacterCountDict) _unlockedCharacterCountDict.emplace();
    auto& dict = *_unlockedCharacterCountDict;
    auto it = dict.find(character);
    int count = it == dict.end() ? 1 : it->second + 1;
    // With a maximum of 5, a stored 4 becomes 5 and returns true; a stored 5 gives 6, so 5 is
    // written back. This also pulls down a stored count that lies above the maximum.
    if (count > _maxLevel) {
        dict[character] = _maxLevel;
        return false;
    }
    dict[character] = count;
    // Raised after the map is written, so a listener that asks for the level gets the new one.
    unlockEvent.Invoke(character, count);
    return true;
}

void CharacterCollection::Save(bool delaySave) {
    if (delaySave)
        _saveWithDelay.Save(0.5f, std::string(SaveId));
    else
        SaveNLoadManager::SaveDataToLocal(std::string(SaveId));
}

std::optional<int> CharacterCollection::IsCharacterUnlocked(CharacterType character) const {
    if (!HasMap()) return std::nullopt;
    auto it = _unlockedCharacterCountDict->find(character);
    if (it == _unlockedCharacterCountDict->end()) return std::nullopt;
    return it->second;
}

int CharacterCollection::GetCharacterLevel(CharacterType characterType) const {
    // A locked species and an absent map both give -1.
    return IsCharacterUnlocked(characterType).value_or(-1);
}

bool CharacterCollection::GetOverMaxLevel(CharacterType characterType) const {
    auto count = IsCharacterUnlocked(characterType);
    return count && *count >= _maxLevel;
}

bool CharacterCollection::IsAllCollected() const {
    if (!HasMap()) return false;
    // Only sizes are compared, which relies on the map's keys being table species and on the table
    // listing each species once.
    return _unlockedCharacterCountDict->size() == TableSpecies().size();
}

bool CharacterCollection::IsAllCollectedAndOverMaxLevel() const {
    if (!IsAllCollected()) return false;
    return std::all_of(_unlockedCharacterCountDict->begin(), _unlockedCharacterCountDict->end(),
                       [this](const auto& entry) { return entry.second >= _maxLevel; });
}

bool CharacterCollection::ExistEvolvableCharacter() const {
    if (!HasMap()) return false;
    for (CharacterType species : TableSpecies()) {
        auto it = _unlockedCharacterCountDict->find(species);
        // Wider than GetEvolvableCharacters: an owned species below the maximum level counts here
        // too, not just a locked one.
        if (it == _unlockedCharacterCountDict->end() || it->second < _maxLevel) return true;
    }
    return false;
}

std::vector<CharacterType> CharacterCollection::GetEvolvableCharacters() const {
    std::vector<CharacterType> result;
    if (!HasMap()) return result;
    for (CharacterType species : TableSpecies())
        if (!_unlockedCharacterCountDict->contains(species)) result.push_back(species);
    return result;
}

}  // namespace Data
