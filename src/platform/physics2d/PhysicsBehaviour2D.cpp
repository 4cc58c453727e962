#include "platform/physics2d/PhysicsBehaviour2D.h"

#include <algorithm>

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

const std::vector<PhysicsBehaviour2D*>& PhysicsBehaviour2D::Enabled() {
    return List();
}

}  // namespace engine
