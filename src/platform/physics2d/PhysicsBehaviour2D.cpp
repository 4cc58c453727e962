/*
 * Keeps one shared list of the enabled behaviours, from which each world picks those whose Field()
 * is itself before a step.
 */
#include "platform/physics2d/PhysicsBehaviour2D.h"

#include <algorithm>

#include "platform/physics2d/PhysicsWorld2D.h"

namespace engine {

namespace {
std::vector<PhysicsBehaviour2D*>& List() {
    static std::vector<PhysicsBehaviour2D*> list;
    return list;
}
}  // namespace

PhysicsBehaviour2D::~PhysicsBehaviour2D() {
    Unregister();
}

void PhysicsBehaviour2D::OnEnable() {
    // Forgotten at each enabling, as the object may have moved under another field meanwhile.
    fieldKnown_ = false;
    if (registered_) return;
    List().push_back(this);
    registered_ = true;
}

void PhysicsBehaviour2D::OnDisable() {
    Unregister();
}

void PhysicsBehaviour2D::Unregister() {
    if (!registered_) return;
    std::erase(List(), this);
    registered_ = false;
}

PhysicsWorld2D* PhysicsBehaviour2D::Field() {
    // Looked up once per enabling: the fields' steps ask every frame.
    if (!fieldKnown_ || !field_) {
        // Outside any field the result is null, so the search runs again at the next call.
        field_.Reset(PhysicsWorld2D::Of(GetGameObject()));
        fieldKnown_ = true;
    }
    return field_.Get();
}

const std::vector<PhysicsBehaviour2D*>& PhysicsBehaviour2D::Enabled() {
    return List();
}

}  // namespace engine
