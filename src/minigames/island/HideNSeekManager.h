#pragma once
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/OwnedRoutine.h"
#include "platform/engine/Ref.h"
#include "platform/engine/rx/ReactiveProperty.h"
#include "platform/engine/rx/Subscription.h"
#include "ui/UIView.h"

class AbstractGameEvent;
class UIItem;

namespace engine {
class Transform;
}

namespace CollectiblesLand::Scripts {
class ClMiniGames;
namespace Character {
class LandChar;
}
}  // namespace CollectiblesLand::Scripts

namespace HideNSeek {

namespace View {
// One of the game's four views, shown and hidden through its canvas group; its parts by name.
class HideNSeekView : public UIView {
public:
    std::map<std::string, engine::Ref<UIItem>> parts;
    UIItem* Part(const std::string& name) const;
};
}  // namespace View

// Hide-and-seek: the pet hides at a random place opened by the player level and the player has playTime
// seconds of game time to find it and tap it. A find pays 500 coins; a finished game, won or lost,
// starts the interval before the next one; a game quit from the pause view stamps nothing.
class HideNSeekManager : public engine::Component {
public:
    enum class GameState {
        None = -1,
        GameStart = 0,
        Opening = 1,
        Playing = 2,
        Success = 3,
        Fail = 4,
        GameEnd = 5
    };
    enum class UIType { Request = 0, Playing = 1, Pause = 2, Result = 3 };
    struct HideSpot {
        int openLevel = 0;
        engine::Ref<engine::Transform> spot;
    };
    struct PlayOption {
        float playTime = 60.f;
    };
    enum class Result { Success, Fail, Skip };
    static constexpr int kRewardCoins = 500;

    std::shared_ptr<AbstractGameEvent> gameEndEvent;
    engine::rx::ReactiveProperty<GameState> gameState{GameState::None};
    std::map<UIType, engine::Ref<View::HideNSeekView>> views;
    engine::Ref<CollectiblesLand::Scripts::ClMiniGames> clMiniGames;
    std::vector<HideSpot> hideSpots;
    PlayOption option;

    void Initialize(CollectiblesLand::Scripts::Character::LandChar* pet);
    void Show();
    void GameStart();
    void Pause();
    void Resume();
    void Skip() { GameEnd(Result::Skip); }
    void FinishedGame();
    void ShowUI(UIType type);
    void CloseAll();
    // The places the pet may hide at for a player level.
    std::vector<const HideSpot*> OpenedSpots(int playerLevel) const;
    float RemainingTime() const { return _remaining; }
    bool IsPaused() const { return _paused; }
    const HideSpot* CurrentHideSpot() const { return _currentHideSpot; }
    // Whether a game has begun (past the request) and not finished.
    bool IsUnderWay() const;

    void Awake() override;
    void OnDestroy() override;

private:
    void OnGameStateChanged(GameState state);
    void OnGameStart();
    engine::Task<> Opening();
    engine::Task<> Playing();
    engine::Task<> Success();
    engine::Task<> Fail();
    void GameEnd(Result result);
    void OnClickCharacter();
    // The game's hold on the island undone: time scale, touch mode, bars, blocker, music.
    void RestoreIsland();

    const HideSpot* _currentHideSpot = nullptr;
    engine::rx::Subscription _gameStateDisposable;
    engine::Ref<CollectiblesLand::Scripts::Character::LandChar> _hideChar;
    bool _isInitialized = false;
    bool _paused = false;
    bool _blocking = false;
    std::optional<glm::vec3> _originalPosition;
    std::optional<glm::quat> _originalRotation;
    engine::OwnedRoutine _stateCoroutine;
    float _remaining = 0.f;
};

}  // namespace HideNSeek
