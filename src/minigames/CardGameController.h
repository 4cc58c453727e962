#pragma once
#include <memory>
#include <string>
#include <vector>

#include "minigames/MiniGamePopup.h"
#include "platform/engine/OwnedRoutine.h"
#include "platform/engine/Task.h"
#include "platform/engine/rx/ReactiveProperty.h"

namespace engine {
class GameObject;
class Sprite;
class Text;
}  // namespace engine
class CardController;
class HeartSystem;

// Card pairs: a memory game of rounds. Each round deals a board of pairs face down, shows every face for
// a few seconds, and lets the player turn two cards at a time; a pair stays up and pays, a miss costs a
// heart. A cleared board deals the next, larger one; the game ends when the hearts run out or a round
// reaches its misses.
class CardGameController : public MiniGamePopup {
public:
    static constexpr const char* kHighScoreKey = "pairing_cards_game";
    static constexpr int kMinFaces = 8;
    static constexpr int kHearts = 5;
    static constexpr float kRoundLabelSeconds = 1.f;
    static constexpr float kRevealDelay = 2.f;
    static constexpr float kCheckDelay = 0.2f;
    static constexpr float kNextRoundDelay = 1.25f;
    static constexpr float kGameOverDelay = 1.5f;

    struct Board {
        int columns, rows;
        int Pairs() const { return columns * rows / 2; }
    };
    static Board BoardOfRound(int round);
    static float RevealSeconds(int round, int totalRounds);

    int gridSizeX = 4, gridSizeY = 4;
    int maxWrongCount = 3;
    int totalRounds = 4;
    int currentRound = 1;
    int matchedPairs = 0, wrongCount = 0;
    engine::rx::ReactiveProperty<bool> CanFlip{false};
    engine::Ref<engine::GameObject> cardContainer;
    engine::Ref<engine::GameObject> gameOverPanel;
    engine::Ref<HeartSystem> heartSystem;
    engine::Ref<engine::Text> gameText;
    std::vector<engine::Ref<CardController>> cardControllers;

    static UIPopup* Build(engine::GameObject* parent);

    // Throws std::invalid_argument with fewer faces than the largest board needs.
    void SetCardSprites(std::vector<std::shared_ptr<engine::Sprite>> sprites);
    // A new game: at round 1 unless isRestart; score, coins and hearts reset.
    void Init(bool isRestart);
    void CardClicked(CardController* card);

    int Score() const { return score; }
    void SetScore(int value);
    CardController* FirstCard() const { return firstCard.Get(); }
    CardController* SecondCard() const { return secondCard.Get(); }
    bool IsGameOver() const { return _isGameOver; }

protected:
    void StopPlay() override;

private:
    void StartRound();
    void DealBoard();
    engine::Task<> Reveal();
    engine::Task<> Check();
    void GameOver();
    engine::Task<> ShowRestartPopup();

    std::vector<std::shared_ptr<engine::Sprite>> cardSprites;
    engine::Ref<CardController> firstCard, secondCard;
    int score = 0;
    bool isInitialized = false;
    bool _isGameOver = false;
    engine::OwnedRoutine _reveal, _check, _gameOver;
};
