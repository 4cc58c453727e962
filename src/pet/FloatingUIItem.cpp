/*
 * Keeps the item turned with the camera and, if asked, rescales it on each late update so that its
 * apparent size does not change with distance.
 */
#include "pet/FloatingUIItem.h"

#include <glm/geometric.hpp>

#include "core/Services.h"
#include "core/services/IMainUi.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/world/Camera.h"

void FloatingUIItem::OnCreated() {
    if (!mainCamera) mainCamera.Reset(core::Services::Get<core::IMainUi>().MainCamera());
}

void FloatingUIItem::LateUpdate() {
    // The home's camera changes with each scene; an item kept in the pool outlives it.
    if (!mainCamera) mainCamera.Reset(core::Services::Get<core::IMainUi>().MainCamera());
    engine::Camera* cam = mainCamera.Get();
    if (!cam) return;
    engine::Transform* self = GetTransform();
    engine::Transform* camTr = cam->GetTransform();
    // Copies the camera's rotation instead of aiming at its position, so the item stays parallel
    // to the view plane even at the screen's edge.
    if (isLookAtCamera) self->SetRotation(camTr->Rotation());
    if (isMaintainWorldScale) {
        glm::vec3 s = constantWorldScale;
        if (engine::Transform* parent = self->Parent()) {
            const glm::vec3 p = parent->LossyScale();
            // Dividing by the parent's world scale cancels it. With a constant of 0.1, a parent of
            // 2 and a distance of 5, the local scale is 0.05 * 5 = 0.25. An axis of zero is left
            // undivided.
            s = glm::vec3(p.x != 0.f ? s.x / p.x : s.x, p.y != 0.f ? s.y / p.y : s.y,
                          p.z != 0.f ? s.z / p.z : s.z);
        }
        self->SetLocalScale(s * glm::distance(self->Position(), camTr->Position()));
    }
}
