#pragma once
#include <optional>

#include <glm/glm.hpp>

#include "minigames/MiniGamePopup.h"
#include "minigames/cookietower/CookieTowerRules.h"
#include "platform/engine/OwnedRoutine.h"
#include "platform/engine/Task.h"

namespace engine {
class GameObject;
}
class ReadyGoSystem;

namespace minigames {

class CookieLayer;
class CookieTowerCoin;

// The cookie tower: a layer slides left and right above the tower and a tap drops it. What hangs
// over the layer below is cut off and falls; a drop that leaves almost nothing ends the game. Each
// layer scores a point (shown five times) and a coin; a bonus coin waits ten layers up.
class CookieTowerGameController : public MiniGamePopup {
public:
    static constexpr const char* kHighScoreKey = "cookie_tower";
    static constexpr float kSliceFall = 0.5f;
    static constexpr float kGlide = 0.1f;
    static constexpr float kBlockAfterEnd = 0.75f;
    static constexpr float kGameOverDelay = 2.f;
    static constexpr float kPlayHeight = 1920.f;  // the tower canvas's height: lowering starts at half

    engine::Ref<engine::GameObject> setCookieLayerButton;
    engine::Ref<engine::GameObject> cookieLayerPrefab;
    engine::Ref<engine::GameObject> cookieTowerCoinPrefab;
    engine::Ref<engine::GameObject> canvasTransform;
    engine::Ref<engine::GameObject> gameOverPanel;
    engine::Ref<ReadyGoSystem> readyGoSystem;
    engine::Ref<engine::GameObject> touchBlockObj;
    float speed = 1100.f;

    static UIPopup* Build(engine::GameObject* parent);

    void Drop();
    const CookieTowerRules& Rules() const { return rules_; }
    CookieLayer* CurrentLayer() const { return currentLayer.Get(); }
    bool IsMoving() const { return isMoving; }
    bool IsGameOver() const { return gameOver_; }
    float CanvasHeight() const;

    void Update() override;

protected:
    void OnShow() override;
    void StopPlay() override;

private:
    void Init();
    void SetGame();
    CookieLayer* MakeLayer(float x, float y, float width);
    void SpawnLayer();
    void SpawnCoin();
    void Fall(CookieLayer* piece, float turnDegrees);
    void GameOver();
    engine::Task<> StartNextFrame();
    engine::Task<> GameOverFlow();

    CookieTowerRules rules_{600.f, 1280.f};
    std::optional<CookieLookPicker> picker_;
    CanvasLowering lowering_;
    engine::Ref<CookieLayer> currentLayer;
    engine::Ref<CookieLayer> previousLayer;
    glm::vec3 canvasInitPos{0.f};
    float x_ = 0.f;
    bool isInit = false;
    bool isMoving = false;
    bool gameOver_ = false;
    engine::OwnedRoutine _start, _gameOver;
};

}  // namespace minigames
