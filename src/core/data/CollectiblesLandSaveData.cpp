/*
 * Keeps the island's progress and saves after each change. The last check level is held twice, as
 * the stored int and as a reactive copy for subscribers: OnLoaded fills the copy from the int, and
 * SetLastCheckLevel writes both. The mini-game methods work from one UTC time stamp, and the
 * photograph methods from a list of species per landmark.
 */
#include "core/data/CollectiblesLandSaveData.h"

#include <algorithm>
#include <string>

#include "core/Logger.h"
#include "platform/engine/Clock.h"

#include "core/data/SaveNLoadManager.h"

namespace CollectiblesLand::Scripts::Data {

void CollectiblesLandSaveData::SetLastCheckLevel(int level) {
    _lastCheckLevel = level;
    _lastCheckLevelReactiveProperty.SetValue(level);
    SaveNLoadManager::SaveDataToLocal(std::string(SaveId));
}

engine::rx::Subscription CollectiblesLandSaveData::SubscribeLastCheckLevel(
    std::function<void(const int&)> action, bool isImmediate) const {
    auto changes = _lastCheckLevelReactiveProperty.AsObservable();
    // The property replays its present value on subscribing, so Skip(1) leaves only later changes.
    return isImmediate ? changes.Subscribe(std::move(action)) : changes.Skip(1).Subscribe(std::move(action));
}

namespace {
// True means the key was refused and the caller should return early.
bool RefuseEmpty(const std::string& levelName) {
    if (!levelName.empty()) return false;
    CustomLogger::Logger::LogError("levelName is null or empty");
    return true;
}
}  // namespace

bool CollectiblesLandSaveData::IsPlayableMiniGame(engine::TimeSpan cooldown) const {
    // After a play at 10:00 with a 30 minute cooldown, this turns true at 10:30 exactly; at 10:20
    // GetMiniGameCooldown gives 10 minutes.
    return engine::Clock::UtcNow() >= _lastMiniGamePlayTime.Value() + cooldown;
}

engine::TimeSpan CollectiblesLandSaveData::GetMiniGameCooldown(engine::TimeSpan cooldown) const {
    return (_lastMiniGamePlayTime.Value() + cooldown) - engine::Clock::UtcNow();
}

void CollectiblesLandSaveData::SetLastPlayMiniGameTime() {
    _lastMiniGamePlayTime.SetValue(engine::Clock::UtcNow());
    SaveNLoadManager::SaveDataToLocal(std::string(SaveId));
}

void CollectiblesLandSaveData::AddTakePictureCharacter(const std::string& levelName, CharacterType type) {
    if (RefuseEmpty(levelName)) return;
    // Creates the list on a landmark's first photograph. The search before push_back keeps entries
    // unique without disturbing their order.
    auto& set = _takePictureCharacters[levelName];
    if (std::find(set.begin(), set.end(), type) == set.end()) set.push_back(type);
    SaveNLoadManager::SaveDataToLocal(std::string(SaveId));
}

bool CollectiblesLandSaveData::IsTakePictureCharacter(const std::string& levelName,
                                                      CharacterType type) const {
    if (RefuseEmpty(levelName)) return false;
    auto it = _takePictureCharacters.find(levelName);
    return it != _takePictureCharacters.end() &&
           std::find(it->second.begin(), it->second.end(), type) != it->second.end();
}

std::vector<CharacterType> CollectiblesLandSaveData::GetTakePictureCharacters(
    const std::string& levelName) const {
    if (RefuseEmpty(levelName)) return {};
    auto it = _takePictureCharacters.find(levelName);
    return it == _takePictureCharacters.end() ? std::vector<CharacterType>{} : it->second;
}

bool CollectiblesLandSaveData::IsAllTakePictureCharacters(const std::string& levelName) const {
    // Comparing the count is enough because AddTakePictureCharacter stores a species once per
    // landmark.
    return GetTakePictureCharacters(levelName).size() >= static_cast<std::size_t>(kCharacterTypeCount);
}

}  // namespace CollectiblesLand::Scripts::Data
