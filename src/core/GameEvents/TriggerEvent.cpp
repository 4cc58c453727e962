/*
 * Finds the colliders that enter a trigger volume by comparing world-space boxes once per Update.
 * WorldBounds reduces each collider to a box, Update compares this object's enabled colliders with
 * the registered ones of other objects, and the difference from _inside gives the entries.
 * OnTriggerEnter then filters those by tag and raises the event. The test is approximate: a sphere
 * or a turned box counts with the whole box around it.
 */
#include "core/GameEvents/TriggerEvent.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/world/BoxCollider.h"
#include "platform/world/SphereCollider.h"

namespace {

struct Bounds {
    glm::vec3 min, max;
    bool Overlaps(const Bounds& o) const {
        // Two boxes overlap only when their ranges meet on all three axes; boxes that merely touch
        // count as overlapping.
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
};

// The world-space box around a collider; none for a kind of collider that has no volume here.
std::optional<Bounds> WorldBounds(const engine::Collider& collider) {
    const engine::Transform* t = collider.GetGameObject()->GetTransform();
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider)) {
        // Starts inside out, so the first corner replaces both limits.
        Bounds b{glm::vec3(std::numeric_limits<float>::max()),
                 glm::vec3(std::numeric_limits<float>::lowest())};
        const glm::vec3 half = box->Size() * 0.5f;
        // All eight corners are transformed because a rotation can make any of them the outermost.
        // The bits of i pick the signs: i = 5 gives +x, -y, +z.
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 corner =
                box->Center() +
                glm::vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
            const glm::vec3 p = t->TransformPoint(corner);
            b.min = glm::min(b.min, p);
            b.max = glm::max(b.max, p);
        }
        return b;
    }
    if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(&collider)) {
        const glm::vec3 scale = glm::abs(t->LossyScale());
        // The largest axis scale keeps the ball round: radius 0.5 at scale (1, 3, 2) becomes 1.5.
        const float r = sphere->Radius() * std::max({scale.x, scale.y, scale.z});
        const glm::vec3 c = t->TransformPoint(sphere->Center());
        return Bounds{c - glm::vec3(r), c + glm::vec3(r)};
    }
    return std::nullopt;
}

}  // namespace

void TriggerEvent::OnTriggerEnter(engine::Collider& other) {
    if (other.GetGameObject()->Tag() != k_PlayerTag) return;
    if (m_Event) m_Event->Raise();
}

bool TriggerEvent::IsInside(const engine::Collider& other) const {
    return std::any_of(_inside.begin(), _inside.end(),
                       [&other](const engine::Ref<engine::Collider>& c) { return c.Get() == &other; });
}

void TriggerEvent::Update() {
    engine::GameObject* self = GetGameObject();
    std::vector<Bounds> volumes;
    for (engine::Collider* own : self->GetComponents<engine::Collider>())
        if (own->IsEnabled())
            if (auto b = WorldBounds(*own)) volumes.push_back(*b);

    std::vector<engine::Collider*> now;
    if (!volumes.empty()) {
        // A copy: a handler may enable or disable colliders while the entries are raised.
        const std::vector<engine::Collider*> all = engine::Collider::Registered();
        for (engine::Collider* other : all) {
            if (other->GetGameObject() == self) continue;
            auto b = WorldBounds(*other);
            if (!b) continue;
            if (std::any_of(volumes.begin(), volumes.end(), [&](const Bounds& v) { return v.Overlaps(*b); }))
                now.push_back(other);
        }
    }
    std::vector<engine::Ref<engine::Collider>> entered;
    for (engine::Collider* c : now)
        if (!IsInside(*c)) entered.emplace_back(c);
    // Replaced before the entries are raised, so a handler that calls IsInside already gets this
    // frame's answer.
    _inside.clear();
    for (engine::Collider* c : now) _inside.emplace_back(c);
    // Held by reference: a handler may destroy a collider that entered in the same frame.
    for (const engine::Ref<engine::Collider>& c : entered)
        if (engine::Collider* alive = c.Get()) OnTriggerEnter(*alive);
}

void TriggerEvent::OnDisable() {
    // Forgetting everyone makes a collider that is still in the volume count as entering after the
    // component is enabled again.
    _inside.clear();
}
