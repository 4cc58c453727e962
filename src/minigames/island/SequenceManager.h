#pragma once
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/GameEvents/GenericGameEventListener.h"
#include "core/StateMachine/StateMachine.h"
#include "minigames/island/CollectibleItemClickEvent.h"
#include "minigames/island/CollectiblesLandInitParam.h"
#include "minigames/island/CollectiblesLevel.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/rx/ReactiveProperty.h"

class AbstractGameEvent;
class UIItem;

namespace HideNSeek {
class HideNSeekManager;
}

namespace CollectiblesLand::Scripts {
class Collectibles;
namespace Camera {
class CameraImporter;
}
namespace Character {
class LandCharacterManager;
}
namespace ScreenCapture {
class ScreenShotController;
}
}  // namespace CollectiblesLand::Scripts

namespace CollectiblesLand::Scripts::Events {

// The island's course: arrival, the tour of the landmarks opened since the last visit (announcement,
// a glide to each, a photograph of the last), then the main state, from which the bubble starts
// hide-and-seek, a landmark tap a photograph, the mini-game button a turn to the pet, and the back key
// the way home. Its states only listen to the island's events.
class SequenceManager : public engine::Component {
public:
    std::shared_ptr<AbstractGameEvent> escapeKeyEvent, continueEvent, hideNSeekBubbleClickEvent;
    std::shared_ptr<CollectibleItemClickEvent> itemClickEvent;
    std::shared_ptr<AbstractGameEvent> miniGameClickEvent;
    engine::Ref<Camera::CameraImporter> cameraImporter;
    engine::Ref<ScreenCapture::ScreenShotController> screenShotController;
    engine::Ref<Character::LandCharacterManager> landCharacterManager;
    engine::Ref<Collectibles> collectibles;
    engine::Ref<HideNSeek::HideNSeekManager> hideNSeekManager;
    glm::vec3 focusDirection{0.f, -0.3f, 1.f};

    void Initialize(std::optional<CollectiblesLandInitParam> param);
    engine::rx::Subscription SubscribeStateChanged(std::function<void(IState*)> action) const;
    void RunStateMachine();
    void SetSkipButton(bool visible);
    void SpawnCharacter();

    IState* CurrentState() const { return _stateMachine.CurrentState(); }
    IState* MainState() const { return _enterMainState.get(); }
    IState* MiniGameState() const { return _miniGameState.get(); }
    IState* ExitState() const { return _exitSceneState.get(); }
    const std::optional<CollectiblesLandInitParam>& Param() const { return _param; }
    Item::CollectiblesItem* FocusingItem() const { return _focusingItem; }

    void OnDestroy() override;

private:
    void BuildOpenItemSequence(const std::vector<Item::CollectiblesItem*>& openItems);
    void OnSceneEntered();
    void OnMainStateEntered();
    void OnHideNSeekRequest();
    void OnSceneExited();
    void OnFocusingItemChanged(Item::CollectiblesItem* item);
    void SkipOpenItemEvent();
    void SetCameraToInitialPosition();
    void SetFocusingItem(Item::CollectiblesItem* item);
    void RaiseContinue();

    std::vector<std::unique_ptr<IState>> _states;
    std::unique_ptr<IState> _enterSceneState, _enterMainState, _exitSceneState, _miniGameState;
    // After the states, so that it goes (and lets go of them) first.
    StateMachine _stateMachine;
    IState* _openItemResultState = nullptr;
    Item::CollectiblesItem* _focusingItem = nullptr;
    glm::vec3 _cameraInitialPosition{0.f};
    glm::quat _cameraInitialRotation{1.f, 0.f, 0.f, 0.f};
    std::optional<CollectiblesLandInitParam> _param;
    std::unique_ptr<Share::GenericGameEventListener> _skipEventListener;
    std::shared_ptr<AbstractGameEvent> _directRequestEvent = std::make_shared<IslandEvent>();
    // The skip button wired to the continue event, and whether the tour shows it.
    engine::Ref<UIItem> _skipWired;
    bool _skipVisible = false;
};

}  // namespace CollectiblesLand::Scripts::Events
