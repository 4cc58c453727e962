/*
 * Moves a falling piece down frame by frame and ends its fall. Update lowers and spins the piece,
 * then asks the hit test and after it the ground test whether the fall is over. Both endings go
 * through StopFall to OnFallFinished, which runs the finish callback first and hands the piece
 * back through returnToPool last. Reset, the start position and the end height have to be in place
 * before StartFall, and the two piece types decide which position is the height and which axis
 * spins.
 */
#include "minigames/FallingObject.h"

#include <random>

#include "core/RandomUtil.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"

namespace AvoidPoops {

// Speed, positions and callbacks keep their values. Clearing _finished is what lets a reused piece
// finish again.
void FallingObject::Reset() {
    IsFalling = false;
    IsHit = false;
    _finished = false;
}

void FallingObject::SetStartPosition(glm::vec3 position) {
    StartPosition = position;
    GetTransform()->SetLocalPosition(position);
}

void FallingObject::RandomSpeed(float min, float max) {
    fallSpeed = std::uniform_real_distribution<float>(min, max)(RandomUtil::Generator());
}

bool FallingObject::IsGround() const {
    return Height() <= EndPositionY;
}

void FallingObject::StartFall() {
    // A piece at or below its end height stays still and does not finish either, so its callback
    // does not run.
    if (!IsGround()) IsFalling = true;
}

void FallingObject::StopFall(bool isPause) {
    IsFalling = false;
    if (!isPause) OnFallFinished();
}

void FallingObject::OnHit() {
    IsHit = true;
    StopFall(false);
}

void FallingObject::OnFallFinished() {
    // Once: a piece finishes and returns to its pool a single time.
    if (_finished) return;
    _finished = true;
    if (auto action = OnFallFinishedEvent) action(this);
    ReturnPool();
}

void FallingObject::ReturnPool() {
    // Emptied before the call, so a second return does nothing; returnToPool must be set again
    // before the next fall.
    if (auto back = std::exchange(returnToPool, nullptr)) back(this);
}

void FallingObject::Update() {
    if (!IsFalling) return;
    const float dt = engine::Time::deltaTime();
    const float from = Height();
    // With fallSpeed 2 and a frame of 0.02 s, a poop drops 0.04 and a coin 2 * 200 * 0.02 = 8.
    SetHeight(from - FallSpeed() * dt);
    Spin(kSpinDegreesPerSecond * dt);
    // The whole way of this frame counts: a fast piece cannot pass through the model between two frames,
    // and one that meets the model on the frame it lands still counts as caught.
    if (hitTest && hitTest(*this, from)) {
        OnHit();
        // OnHit may already have given the piece back to its pool, so this frame leaves it alone.
        return;
    }
    if (IsGround()) StopFall(false);
}

float FallingPoop::Height() const {
    return GetTransform()->Position().y;
}
void FallingPoop::SetHeight(float y) {
    glm::vec3 p = GetTransform()->Position();
    p.y = y;
    GetTransform()->SetPosition(p);
}
void FallingPoop::Spin(float degrees) {
    glm::vec3 e = GetTransform()->LocalEulerAngles();
    e.z += degrees;
    GetTransform()->SetLocalEulerAngles(e);
}

float FallingMoney::Height() const {
    auto* rt = engine::RectTransform::Of(GetGameObject());
    return rt ? rt->AnchoredPosition().y : GetTransform()->LocalPosition().y;
}
void FallingMoney::SetHeight(float y) {
    if (auto* rt = engine::RectTransform::Of(GetGameObject())) {
        glm::vec2 p = rt->AnchoredPosition();
        p.y = y;
        rt->SetAnchoredPosition(p);
    }
}
void FallingMoney::SetStartPosition(glm::vec3 position) {
    StartPosition = position;
    if (auto* rt = engine::RectTransform::Of(GetGameObject()))
        rt->SetAnchoredPosition({position.x, position.y});
}
void FallingMoney::Spin(float degrees) {
    glm::vec3 e = GetTransform()->LocalEulerAngles();
    e.y += degrees;
    GetTransform()->SetLocalEulerAngles(e);
}

}  // namespace AvoidPoops
