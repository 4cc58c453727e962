/*
 * Turns the frame's input into a left or right axis and moves the model by it. Update reads the
 * axis, raises it on a static event so that listeners can show the held side, then moves the model
 * within the limits computed from the camera's view. While interactable is off, neither the event
 * nor the movement happens.
 */
#include "minigames/AvoidPoopsCharacterController.h"

#include <algorithm>

#include "pet/FaceController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/StaticState.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/EventSystem.h"
#include "platform/world/BoxCollider.h"
#include "platform/world/Camera.h"

namespace AvoidPoops {

namespace {
std::unique_ptr<engine::Event<float>>& AxisSlot() {
    static auto slot = std::make_unique<engine::Event<float>>();
    return slot;
}
// Registers a reset that swaps in a fresh event, which drops all handlers; a reference kept from
// OnAxisUpdated would dangle after it.
[[maybe_unused]] const bool kReset =
    engine::StaticState::Register("AvoidPoops::AvoidPoopsCharacterController",
                                  [] { AxisSlot() = std::make_unique<engine::Event<float>>(); });
}  // namespace

engine::Event<float>& AvoidPoopsCharacterController::OnAxisUpdated() {
    return *AxisSlot();
}

float AvoidPoopsCharacterController::ReadAxis() {
    const auto& touches = engine::Input::touches();
    if (!touches.empty()) {
        const engine::Touch& touch = touches.front();
        auto* events = engine::EventSystem::Current();
        // Only the first touch counts, and over the interface it yields zero at once, without
        // falling through to the keys.
        if (events && events->IsPointerOverGameObject(touch.fingerId)) return 0.f;
        // At least 1, so a screen without width can't cause a division by zero.
        const float width = static_cast<float>(std::max(1, engine::Screen::Width()));
        return touch.position.x / width < 0.5f ? -1.f : 1.f;
    }
    // Both arrows held together cancel out to zero.
    float axis = 0.f;
    if (engine::Input::GetKey(engine::KeyCode::LeftArrow)) axis -= 1.f;
    if (engine::Input::GetKey(engine::KeyCode::RightArrow)) axis += 1.f;
    return axis;
}

std::pair<float, float> AvoidPoopsCharacterController::HorizontalLimits() const {
    engine::Camera* camera = engine::Camera::main();
    const glm::vec3 at = GetTransform()->Position();
    // Equal limits pin the model where it stands when there is no camera.
    if (!camera) return {at.x, at.x};
    const glm::vec3 cam = camera->GetTransform()->Position();
    const float depth = std::abs(at.z - cam.z);
    const float w = static_cast<float>(engine::Screen::Width()),
                h = static_cast<float>(engine::Screen::Height());
    const float left = camera->ScreenToWorldPoint(glm::vec3(0.f, h / 2, depth)).x;
    const float right = camera->ScreenToWorldPoint(glm::vec3(w, h / 2, depth)).x;
    // Pulling the limits in by half the collider keeps the edges in view, not just the centre:
    // width 1 at scale 0.8 gives 0.4.
    const float half = collider ? collider->Size().x * GetTransform()->LocalScale().x / 2 : 0.f;
    return {std::min(left, right) + half, std::max(left, right) - half};
}

void AvoidPoopsCharacterController::Update() {
    if (!interactable) return;
    const float axis = ReadAxis();
    // Raised for zero as well, so that listeners learn when a side is released.
    OnAxisUpdated().Invoke(axis);
    if (axis == 0.f) return;
    glm::vec3 p = GetTransform()->Position();
    const auto [lo, hi] = HorizontalLimits();
    p.x = std::clamp(p.x + axis * speed * engine::Time::deltaTime(), lo, hi);
    GetTransform()->SetPosition(p);
}

void AvoidPoopsCharacterController::PlayHappyFace() {
    if (auto* face = GetGameObject()->GetComponent<FaceController>()) face->SetLikeExpression(false);
}

void AvoidPoopsCharacterController::ResetFace() {
    if (auto* face = GetGameObject()->GetComponent<FaceController>()) face->ResetExpression();
}

}  // namespace AvoidPoops
