#pragma once
#include <memory>
#include <vector>

#include "minigames/MiniGamePopup.h"
#include "minigames/matching/MatchingBoard.h"
#include "platform/engine/OwnedRoutine.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Task.h"
#include "platform/engine/rx/ReactiveProperty.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine
class HeartSystem;
class ReadyGoSystem;
class TimerSystem;

namespace minigames {

class CoinObject;
class PairObject;

// The matching game: pieces crowd towards the middle of the field; one or two pictures are there
// twice. A tap on a piece whose twin is on the field takes both away and deals more; a tap on a piece
// without a twin, or the countdown running out, costs a heart and shows a hint.
class MatchingGameController : public MiniGamePopup {
public:
    static constexpr const char* kHighScoreKey = "matching_game";
    static constexpr int InitialPoolSize = 100;
    static constexpr float RotationSpeed = 360.f;
    static constexpr float ScaleMin = 0.8f;
    static constexpr float ScaleMax = 1.2f;
    static constexpr float Duration = 0.3f;
    static constexpr float kVanishDelay = 0.31f;
    static constexpr float kHintDelay = 0.5f;
    static constexpr float kGameOverDelay = 2.f;
    static constexpr float kStartScale = 1.8f;
    static constexpr int kHearts = 3;
    static constexpr float kTimeLimit = 10.f;

    engine::Ref<engine::GameObject> pairObjectPrefab;
    engine::Ref<engine::GameObject> playScreenTransform;
    engine::Ref<engine::ParticleSystem> effectParticle;
    engine::Ref<HeartSystem> heartSystem;
    engine::Ref<TimerSystem> timerSystem;
    engine::Ref<ReadyGoSystem> readyGoSystem;
    engine::Ref<engine::GameObject> touchBlockObj;
    engine::Ref<engine::GameObject> gameOverPanel;
    engine::Ref<CoinObject> coinObject;
    std::vector<std::shared_ptr<engine::Sprite>> pairObjectSprites;

    static UIPopup* Build(engine::GameObject* parent);

    // A new game (the opener's call before Show).
    void Init();
    void OnClickPairObject(PairObject& piece);

    int Score() const { return score; }
    int CurrentStep() const { return currentStep; }
    bool IsPlaying() const { return isPlaying; }
    bool IsGameOver() const { return gameOver_; }
    const MatchingBoard& Board() const { return board_; }
    const std::vector<engine::Ref<PairObject>>& Pool() const { return objectPool; }
    const engine::rx::ReactiveProperty<bool>& IsPlayingClickAction() const { return isPlayingClickAction; }
    const engine::rx::ReactiveProperty<bool>& IsPlayingHintAction() const { return isPlayingHintAction; }

protected:
    void OnShow() override;
    void OnHide() override;
    void OnShowExitPopup() override;
    void OnHideExitPopup() override;
    void StopPlay() override;

private:
    void SetScore(int value);
    PairObject* MakePiece();
    int PlacePiece(int value);
    void NextStep(int count, int pairCount);
    void Miss();
    void GameOver();
    void UpdateScale();
    int ActivePieces() const;
    engine::Task<> MatchAnimation(std::vector<int> pieces);
    engine::Task<> Vanish(std::vector<int> pieces);
    engine::Task<> Hint();
    engine::Task<> ShowResultLater();

    MatchingBoard board_{48};
    std::vector<engine::Ref<PairObject>> objectPool;
    engine::rx::ReactiveProperty<bool> isPlayingClickAction{false};
    engine::rx::ReactiveProperty<bool> isPlayingHintAction{false};
    int currentStep = 0;
    int score = 0;
    bool isInit = false;
    bool isPlaying = false;
    bool gameOver_ = false;
    engine::OwnedRoutine _match, _hint, _gameOver;
    std::vector<engine::OwnedRoutine> _vanishing;
};

}  // namespace minigames
