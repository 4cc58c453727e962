// The parts of ExtendClass that touch the world layer: the fade, renderer centres, world-to-UI points.
#include "core/ExtendClass.h"

#include <cmath>

#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/tween/Factory.h"
#include "platform/ui/RectTransform.h"
#include "platform/world/Camera.h"
#include "platform/world/Ray.h"
#include "platform/world/SpriteRenderer.h"

namespace core {

engine::Task<> ExtendClass::FadeObject(engine::GameObject* object, float targetAlpha, float duration,
                                       std::optional<float> startAlpha) {
    if (!object) co_return;
    std::vector<engine::SpriteRenderer*> renderers;
    for (auto* r : object->GetComponentsInChildren<engine::SpriteRenderer>(false))
        if (r->IsEnabled()) renderers.push_back(r);
    // With no tween to complete allDone, the wait at the end would never finish.
    if (renderers.empty()) co_return;

    // Counts the fades still running. It is shared because the kill callbacks of separate tweens
    // all decrement the same number.
    auto remaining = std::make_shared<size_t>(renderers.size());
    engine::TaskCompletionSource<> allDone;
    for (engine::SpriteRenderer* r : renderers) {
        // The starting alpha is written at once, before the tween's first step, and without
        // startAlpha the renderer keeps its own.
        r->SetColor(engine::Color(1, 1, 1, startAlpha.value_or(r->GetColor().a)));
        // The tween callbacks can outlive the renderer, so they hold this reference and test it
        // instead of keeping the raw pointer.
        engine::Ref<engine::SpriteRenderer> ref(r);
        engine::tween::To([ref] { return ref ? ref->GetColor().a : 0.f; },
                          [ref](float alpha) {
                              if (engine::SpriteRenderer* target = ref.Get()) {
                                  engine::Color c = target->GetColor();
                                  c.a = alpha;
                                  target->SetColor(c);
                              }
                          },
                          targetAlpha, duration)
            .SetLink(*r)
            .OnKill([remaining, allDone]() mutable {
                // Counting kills rather than completions lets a fade that is cut short count as
                // ended too. With three renderers the count goes 2, 1, 0, and the last one resumes
                // the waiting coroutine.
                if (--*remaining == 0) allDone.TrySetResult();
            });
    }
    co_await allDone.GetTask();
}

glm::vec3 ExtendClass::GetCenterPosInDirectChildMeshRenderers(const engine::Transform* parent,
                                                              bool includeInactive) {
    std::vector<glm::vec3> points;
    if (!parent) return glm::vec3(0.f);
    engine::GameObject* object = parent->GetGameObject();
    for (size_t i = 0; i < object->ChildCount(); ++i) {
        engine::GameObject* child = object->GetChild(i);
        // Only the child itself is tested, so a renderer deeper down does not make its parent
        // count.
        if (!child->GetComponent<engine::SpriteRenderer>()) continue;
        if (!includeInactive && !child->ActiveInHierarchy()) continue;
        points.push_back(child->GetTransform()->Position());
    }
    return CalculateCenter(points);
}

glm::vec2 ExtendClass::WorldPointToLocalPoint(const glm::vec3& worldPos, engine::RectTransform* parentRect,
                                              const engine::Camera* worldToScreenCam,
                                              const engine::Camera* screenToLocalCam) {
    if (!parentRect) return glm::vec2(0.f);
    // Without a camera the point's x and y are used directly as screen pixels.
    glm::vec3 screen = worldToScreenCam ? worldToScreenCam->WorldToScreenPoint(worldPos) : worldPos;
    engine::Ray ray = screenToLocalCam ? screenToLocalCam->ScreenPointToRay(glm::vec2(screen))
                                       : engine::Ray(glm::vec3(screen.x, screen.y, -1.f), glm::vec3(0, 0, 1));
    glm::vec3 normal = parentRect->Rotation() * glm::vec3(0, 0, 1);
    float facing = glm::dot(ray.direction, normal);
    // A ray nearly parallel to the plane has no usable hit point, and the division below would
    // blow up.
    if (std::abs(facing) < 1e-6f) return glm::vec2(0.f);
    // Distance along the ray to the rect's plane. Without a screen camera and with an unrotated
    // rect at z 0, the origin is at z -1 and facing is 1, so the distance is 1 and the hit keeps
    // the screen x and y.
    float distance = glm::dot(parentRect->Position() - ray.origin, normal) / facing;
    return glm::vec2(parentRect->InverseTransformPoint(ray.GetPoint(distance)));
}

}  // namespace core
