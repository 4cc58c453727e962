#pragma once
#include <functional>

#include <glm/vec3.hpp>

#include "core/MoneyType.h"
#include "platform/engine/Component.h"

namespace AvoidPoops {

// A piece that falls in the avoid-poops game, straight down at its speed, spinning, until it is hit or
// reaches its end height; then it finishes once and goes back to its pool.
class FallingObject : public engine::Component {
public:
    static constexpr float kSpinDegreesPerSecond = 312.5f;

    float EndPositionY = 0.f;
    float fallSpeed = 1.f;
    bool IsFalling = false;
    bool IsHit = false;
    glm::vec3 StartPosition{0.f};
    std::function<void(FallingObject*)> OnFallFinishedEvent;
    // Whether the piece met the play model while it moved from the height fromY to where it is now.
    std::function<bool(FallingObject&, float fromY)> hitTest;
    // Where it goes when it finishes.
    std::function<void(FallingObject*)> returnToPool;

    virtual float FallSpeed() const { return fallSpeed; }
    // Not falling, not hit: as taken from the pool.
    virtual void Reset();
    void Update() override;
    virtual void ReturnPool();
    virtual void RandomSpeed(float min, float max);
    virtual bool IsGround() const;
    // Falls only from above its end height.
    virtual void StartFall();
    // A pause stops it where it is; otherwise it finishes.
    virtual void StopFall(bool isPause);
    virtual void OnFallFinished();
    virtual bool IsDeceaseHeartObject() const = 0;
    virtual void OnHit();
    bool GetIsHit() const { return IsHit; }
    virtual void SetStartPosition(glm::vec3 position);
    void SetEndPosition(float endY) { EndPositionY = endY; }
    void SetOnFallFinishedEvent(std::function<void(FallingObject*)> action) {
        OnFallFinishedEvent = std::move(action);
    }

    // The height it falls along: world height for a poop, local height for a coin.
    virtual float Height() const = 0;
    virtual void SetHeight(float y) = 0;
    virtual void Spin(float degrees) = 0;

private:
    bool _finished = false;
};

// A poop that falls in the room; a hit costs a heart.
class FallingPoop : public FallingObject {
public:
    bool IsDeceaseHeartObject() const override { return true; }
    float Height() const override;
    void SetHeight(float y) override;
    void Spin(float degrees) override;
};

// A coin that falls through the interface; a catch adds its amount.
class FallingMoney : public FallingObject {
public:
    static constexpr float kSpeedScale = 200.f;
    Data::MoneyType moneyType = Data::MoneyType::Coin;
    int amount = 10;

    float FallSpeed() const override { return fallSpeed * kSpeedScale; }
    bool IsDeceaseHeartObject() const override { return false; }
    // In the local units of the coins' parent.
    void SetStartPosition(glm::vec3 position) override;
    float Height() const override;
    void SetHeight(float y) override;
    void Spin(float degrees) override;
};

}  // namespace AvoidPoops
