#pragma once
#include <map>

#include "core/data/tables/CharacterType.h"
#include "minigames/island/MiniGameType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/rx/ReactiveProperty.h"
#include "platform/engine/rx/Subscription.h"

class AbstractGameEvent;
class IState;
class UIItem;

namespace engine {
class Camera;
}

namespace CollectiblesLand::Scripts {
class ClMiniGames;
namespace Events {
class SequenceManager;
}
}  // namespace CollectiblesLand::Scripts

namespace CollectiblesLand::Scripts::Character {

class LandChar;

// The island pet (the model of the pet's current look) and the request bubble above it, shown while
// hide-and-seek may be played, none is being played, the pet is shown and no photograph is under way.
class LandCharacterManager : public engine::Component {
public:
    std::map<CharacterType, engine::Ref<LandChar>> characterDictionary;
    engine::Ref<UIItem> miniGameBubble;
    std::shared_ptr<AbstractGameEvent> hideNSeekEvent;
    engine::Ref<ClMiniGames> clMiniGames;
    engine::Ref<Events::SequenceManager> sequenceManager;
    // The camera the bubble follows the pet through.
    engine::Ref<engine::Camera> islandCamera;
    engine::rx::ReactiveProperty<engine::Ref<LandChar>> currentCharacter{engine::Ref<LandChar>()};

    LandChar* CurrentCharacter() const { return currentCharacter.Value().Get(); }
    void SpawnCharacter(CharacterType type);
    void UpdateBubbleVisible();
    void InitCharacters();
    void OnClickBubble();
    void ShowRequestMiniGame(MiniGameType type);

    void Start() override;
    void LateUpdate() override;

private:
    MiniGameState _state;
    IState* _currentState = nullptr;
};

}  // namespace CollectiblesLand::Scripts::Character
