/*
 * Keeps the registry of enabled colliders that ray casts walk, and resolves a hit's object through
 * its collider. OnEnable stores the collider's index in slot_, so Unregister can remove it without
 * a search.
 */
#include "platform/world/Collider.h"

#include "platform/engine/GameObject.h"

namespace engine {

namespace {
std::vector<Collider*>& Registry() {
    static std::vector<Collider*> all;
    return all;
}
}  // namespace

GameObject* RaycastHit::GetGameObject() const {
    return collider ? collider->GetGameObject() : nullptr;
}
Transform* RaycastHit::GetTransform() const {
    return collider ? collider->GetTransform() : nullptr;
}

Collider::~Collider() {
    Unregister();
}

void Collider::OnEnable() {
    if (slot_ >= 0) return;
    slot_ = static_cast<int>(Registry().size());
    Registry().push_back(this);
}

void Collider::OnDisable() {
    Unregister();
}

void Collider::Unregister() {
    if (slot_ < 0) return;
    auto& all = Registry();
    // Swap-remove keeps registration O(1); the cast sorts its hits anyway.
    Collider* last = all.back();
    // The moved entry must take over the slot number too. The last entry swaps with itself, so
    // slot_ is reset only afterwards.
    all[static_cast<size_t>(slot_)] = last;
    last->slot_ = slot_;
    all.pop_back();
    slot_ = -1;
}

const std::vector<Collider*>& Collider::Registered() {
    return Registry();
}

}  // namespace engine
