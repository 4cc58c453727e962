#pragma once
#include <array>

#include "minigames/MiniGamePopup.h"
#include "minigames/football/FootballRules.h"
#include "platform/engine/Color.h"
#include "platform/engine/OwnedRoutine.h"
#include "platform/engine/Task.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class HeartSystem;

namespace minigames {

class Football;
class FootballAIScript;
class FootballPlayer;
class GoalArea;

// Football against the computer: the player's footballer follows the finger in the lower half, the
// computer defends the upper one. A goal of the player pays and makes the computer stronger; a goal
// against costs one of the three hearts, and the match ends with the last one.
class FootballGameController : public MiniGamePopup {
public:
    static constexpr const char* kHighScoreKey = "football_game";
    static constexpr float scorePresentationDuration = 3.f;
    static constexpr float scoreBoxToggleTime = 1.5f;
    static constexpr float kResetAfterGoal = 1.f;
    static constexpr float kGameOverDelay = 2.f;
    static inline const engine::Color enemyWinColor{254.f / 255.f, 131.f / 255.f, 131.f / 255.f, 1.f};
    static inline const engine::Color playerWinColor{254.f / 255.f, 187.f / 255.f, 90.f / 255.f, 1.f};

    engine::Ref<FootballPlayer> player;
    engine::Ref<FootballAIScript> enemy;
    engine::Ref<Football> football;
    std::array<engine::Ref<GoalArea>, 2> goalAreas;  // 0: the player's goal, 1: the computer's
    engine::Ref<engine::GameObject> scoreBox;
    engine::Ref<engine::Text> winText;
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::Text> roundText;
    engine::Ref<engine::GameObject> gameOverPanel;
    engine::Ref<HeartSystem> heartSystem;

    static UIPopup* Build(engine::GameObject* parent);

    // The opener's call after Show. The first call only sets the game up (the popup's own start step
    // calls it again and starts the match); every later call starts a match.
    void Init();
    void GoalScored(int index);

    const FootballMatch& Match() const { return match_; }
    int Score() const { return match_.Score(); }
    bool IsPresenting() const { return presenting_; }
    bool IsGameOver() const { return gameOver_; }

    void Start() override;

protected:
    void StopPlay() override;

private:
    void GameReset();
    void ActorsToStart();
    void SetMoving(bool moving);
    bool BothMoving() const;
    void GameOver();
    engine::Task<> Presentation();
    engine::Task<> ResetActorsLater();
    engine::Task<> ShowResultLater();

    FootballMatch match_;
    bool isInit = false;
    bool presenting_ = false;
    bool gameOver_ = false;
    engine::OwnedRoutine _presentation, _reset, _gameOver;
};

}  // namespace minigames
