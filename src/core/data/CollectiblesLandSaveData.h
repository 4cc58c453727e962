#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/ISavable.h"
#include "core/data/tables/CharacterType.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/TimeSpan.h"
#include "platform/engine/rx/ReactiveProperty.h"

namespace CollectiblesLand::Scripts::Data {

// The island (save id "CollectiblesLandSaveData"): the level of the last landmark announcement, the end
// of the last hide-and-seek, and the species photographed at each landmark in order of first photograph.
// The island's rules belong to the mini-game layer; this is the stored state.
class CollectiblesLandSaveData : public core::Savable<CollectiblesLandSaveData> {
public:
    static constexpr std::string_view TypeName = "CollectiblesLand.Scripts.Data.CollectiblesLandSaveData";
    static constexpr std::string_view SaveId = "CollectiblesLandSaveData";

    CollectiblesLandSaveData() = default;
    CollectiblesLandSaveData(CollectiblesLandSaveData&&) = default;
    CollectiblesLandSaveData& operator=(CollectiblesLandSaveData&&) = default;

    int _lastCheckLevel = 0;
    engine::rx::ReactiveProperty<engine::DateTime> _lastMiniGamePlayTime{
        engine::DateTime(0, engine::DateTimeKind::Utc)};
    std::map<std::string, std::vector<CharacterType>> _takePictureCharacters;

    template <class V>
    void VisitFields(V& v) {
        v("_lastCheckLevel", _lastCheckLevel);
        v("_lastMiniGamePlayTime", _lastMiniGamePlayTime);
        v("_takePictureCharacters", _takePictureCharacters);
    }

    void Init() override {
        _lastCheckLevel = 1;
        _lastMiniGamePlayTime =
            engine::rx::ReactiveProperty<engine::DateTime>(engine::DateTime(0, engine::DateTimeKind::Utc));
    }
    void OnLoaded() override {
        if (_lastCheckLevel < 2) _lastCheckLevel = 1;
        _lastCheckLevelReactiveProperty = engine::rx::ReactiveProperty<int>(_lastCheckLevel);
    }

    int LastCheckLevel() const { return _lastCheckLevel; }

    // ---- the last check level, as the island badge follows it ----
    // Stores the level, tells the subscribers and saves.
    void SetLastCheckLevel(int level);
    // Each change of the level; with isImmediate the present level first, at once.
    engine::rx::Subscription SubscribeLastCheckLevel(std::function<void(const int&)> action,
                                                     bool isImmediate) const;

    // ---- the hide-and-seek interval ----
    // Whether now (UTC) is at or after the last play time plus the cooldown.
    bool IsPlayableMiniGame(engine::TimeSpan cooldown) const;
    // The last play time plus the cooldown minus now; negative once the game is playable.
    engine::TimeSpan GetMiniGameCooldown(engine::TimeSpan cooldown) const;
    // The play time := now (UTC); saves.
    void SetLastPlayMiniGameTime();

    // ---- the species photographed at each landmark; an empty key is refused with an error ----
    // Adds the species (once) and saves, also when it was there already.
    void AddTakePictureCharacter(const std::string& levelName, CharacterType type);
    bool IsTakePictureCharacter(const std::string& levelName, CharacterType type) const;
    // A copy, in the order of first photograph.
    std::vector<CharacterType> GetTakePictureCharacters(const std::string& levelName) const;
    bool IsAllTakePictureCharacters(const std::string& levelName) const;

private:
    engine::rx::ReactiveProperty<int> _lastCheckLevelReactiveProperty{0};
};

}  // namespace CollectiblesLand::Scripts::Data
