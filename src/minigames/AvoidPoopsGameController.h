#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "core/IngameWaypoint.h"
#include "minigames/MiniGamePopup.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Event.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/OwnedRoutine.h"
#include "platform/engine/Task.h"
#include "platform/engine/TimeSpan.h"
#include "platform/engine/rx/CompositeDisposable.h"
#include "platform/engine/rx/ReactiveProperty.h"
#include "platform/engine/rx/Subscription.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine
class HeartSystem;
class PopupMiniGameReward;
class ReadyGoSystem;
class TimerSystem;

namespace AvoidPoops {

class AvoidPoopsCharacterController;
class FallingObject;
class FallingMoney;
class FallingPoop;

// Avoid the poops: the living room with a play model of the pet steered left and right under falling
// poops and coins. A poop that hits costs a heart and shakes the camera; a caught coin adds 10. It ends
// when the hearts are gone or the time is up, offers its coins in the result popup, and then rests for
// its interval of real time.
class AvoidPoopsGameController : public MiniGamePopup {
public:
    static constexpr const char* kLastPlayTimeKey = "avoid_poops_last_play_time";
    static constexpr const char* kIntervalKey = "avoid_poops_play_interval";
    static constexpr int CoinMaxCount = 20;
    static constexpr float CreatePerSecond = 1.f;
    static constexpr int kCoinAmount = 10;
    static constexpr int kHearts = 3;
    static constexpr float kPlaySeconds = 30.f;
    static constexpr float kGameOverSeconds = 2.f;
    static constexpr float kShakeSeconds = 0.5f;
    static constexpr float kShakeMagnitude = 0.015f;

    // ---- the rest between games, in real time across restarts ----
    // The last finished game; never played (or an unreadable stamp) is the minimum date, and a stamp
    // ahead of the clock counts as now, so the rest never lasts longer than its interval.
    static engine::DateTime lastPlayTime();
    static void SetLastPlayTime(engine::DateTime utc);
    static engine::TimeSpan playInterval();
    static engine::TimeSpan playCooldown();
    static bool isPlayable();

    // A spawn turn's kind: a coin for draws 0 to 2 (of 0 to 8) while fewer than the cap were spawned.
    static bool SpawnsCoin(int draw, int coinsSpawned) { return draw <= 2 && coinsSpawned < CoinMaxCount; }

    engine::Ref<HeartSystem> heartSystem;
    engine::Ref<TimerSystem> timerSystem;
    engine::Ref<ReadyGoSystem> readyGoSystem;
    engine::Ref<engine::GameObject> moneyParent, gameOverPanel, touchBlockObj, avoidPoopsResultView;
    engine::Ref<PopupMiniGameReward> resultReward;
    engine::Ref<engine::Text> resultCoinText;
    engine::Ref<engine::Image> leftMoveButton, rightMoveButton;
    std::shared_ptr<engine::Sprite> leftSprite, rightSprite, leftPushedSprite, rightPushedSprite;
    float poopYOffset = 0.6f;
    // The draw of each spawn turn, uniform in 0..8 unless replaced; a replaced draw below 0 spawns
    // nothing that turn.
    std::function<int()> spawnDraw;

    static UIPopup* Build(engine::GameObject* parent);

    int CollectCoin() const { return _collectCoin.Value(); }
    bool IsPlaying() const { return _isPlaying; }
    bool IsPaused() const { return _isPaused.Value(); }
    int CreatedCoinCount() const { return _createCoinCount; }
    const std::vector<engine::Ref<FallingObject>>& CreatedObjects() const { return _createdObjects; }
    AvoidPoopsCharacterController* CharacterController() const { return _characterController.Get(); }
    engine::GameObject* PlayModel() const { return _avoidCheese.Get(); }
    const engine::ObjectPool<FallingObject*>* PoopPool() const { return _poopPool.get(); }
    const engine::ObjectPool<FallingObject*>* MoneyPool() const { return _moneyPool.get(); }

    // One spawn turn (the loop runs one per second): a coin or a poop starts falling.
    void SpawnTurn(int draw);
    // Starts one piece falling at once (the spawn loop's step, also for tests and benchmarks).
    FallingObject* SpawnPoop();
    FallingObject* SpawnCoin();

    void OnDestroy() override;

protected:
    void OnShow() override;
    void OnHide() override;
    void StopPlay() override;

private:
    void Initialize();
    void StartGame();
    engine::Task<> SpawnPoops();
    void StartFalling(FallingObject* piece);
    void OnFallFinished(FallingObject* piece);
    void OnPausedChanged(bool paused);
    void GameOver();
    engine::Task<> ShowResult();
    void ReleaseAll();
    void OnAxisUpdated(float axis);
    void MakePools();
    bool PoopHitsModel(FallingObject& piece, float fromY) const;
    bool CoinHitsModel(FallingObject& piece, float fromY) const;

    engine::rx::ReactiveProperty<int> _collectCoin{0};
    std::vector<engine::Ref<FallingObject>> _createdObjects;
    engine::rx::ReactiveProperty<bool> _isPaused{false};
    engine::Ref<engine::GameObject> _avoidCheese;
    engine::Ref<AvoidPoopsCharacterController> _characterController;
    int _createCoinCount = 0;
    bool _isPlaying = false;
    bool _isGameOver = false;
    std::unique_ptr<engine::ObjectPool<FallingObject*>> _poopPool, _moneyPool;
    engine::Ref<engine::GameObject> _poopParent;
    IngameWaypoint _previousWaypoint = IngameWaypoint::Mainroom;
    engine::OwnedRoutine _spawnPoopsCoroutine, _resultRoutine;
    engine::rx::CompositeDisposable _subscriptions;
};

}  // namespace AvoidPoops
