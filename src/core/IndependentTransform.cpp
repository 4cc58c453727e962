#include "core/IndependentTransform.h"

#include "platform/engine/Transform.h"

namespace core {

void IndependentTransform::Init() {
    if (isInit) return;
    initialLocalPosition = GetTransform()->LocalPosition();
    isInit = true;
}

void IndependentTransform::ResetInitialTransform() {
    Init();
    engine::Transform* t = GetTransform();
    t->SetLocalPosition(initialLocalPosition);
    t->SetLocalScale(glm::vec3(1.f));
    initialPosition = t->Position();
    initialRotation = t->Rotation();
    initialScale = t->LossyScale();
}

void IndependentTransform::LateUpdate() {
    if (!isInit) return;
    engine::Transform* t = GetTransform();
    t->SetPosition(initialPosition);
    t->SetRotation(initialRotation);
    glm::vec3 parentScale(1.f);
    if (engine::Transform* parent = t->Parent()) parentScale = parent->LossyScale();
    // A parent squashed to zero on an axis leaves that axis as it was rather than dividing by zero.
    glm::vec3 local = t->LocalScale();
    for (int i = 0; i < 3; ++i)
        if (parentScale[i] != 0.f) local[i] = initialScale[i] / parentScale[i];
    t->SetLocalScale(local);
}

}  // namespace core
