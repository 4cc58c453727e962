/*
 * Swings an arrow between minX and maxX and announces the multiplier of the segment it entered
 * last. While IsUpdate is set, each frame's Step moves the arrow, turns it at the ends and asks
 * LastAreaSwept what the move touched. The last announced segment is remembered in _entered, so
 * staying inside it does not raise OnMultiplierChange again.
 */
#include "progression/rewards/RewardAdMultiplierArrow.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"
#include "progression/rewards/RewardAdMultiplierArea.h"

// Fastest at midX and slowest half a range away. With ends at -100 and 100, midX 0 and speeds 100
// to 400, x = 50 gives 400 - 300 * 0.5 = 250. An empty range gives maxSpeed instead of dividing by
// zero.
float RewardAdMultiplierArrow::SpeedAt(float x) const {
    const float half = (maxX - minX) * 0.5f;
    const float t = half > 0.f ? std::clamp(std::abs(x - midX) / half, 0.f, 1.f) : 0.f;
    return maxSpeed + (minSpeed - maxSpeed) * t;
}

void RewardAdMultiplierArrow::Start() {
    midX = 0.f;
    // The segment the arrow stands in from the start counts as entered.
    const float x = LocalX();
    // A sweep of zero length finds the segment under the arrow without moving it.
    if (auto* area = LastAreaSwept(x, x)) {
        _entered = engine::Ref<RewardAdMultiplierArea>(area);
        currentMultiplier = area->multiplier;
        OnMultiplierChange.Invoke(currentMultiplier);
    }
}

void RewardAdMultiplierArrow::Update() {
    if (IsUpdate) Step(engine::Time::deltaTime());
}

void RewardAdMultiplierArrow::Step(float dt) {
    const float x0 = LocalX();
    float x1 = x0 + SpeedAt(x0) * dt * direction;
    // Any overshoot is cut off at the end, and the turned direction takes effect in the next step.
    if (x1 <= minX) {
        direction = 1.f;
        x1 = minX;
    } else if (x1 >= maxX) {
        direction = -1.f;
        x1 = maxX;
    }
    SetLocalX(x1);
    RewardAdMultiplierArea* area = LastAreaSwept(x0, x1);
    // In a gap between segments the last multiplier stays in force.
    if (!area || area == _entered.Get()) return;
    _entered = engine::Ref<RewardAdMultiplierArea>(area);
    currentMultiplier = area->multiplier;
    OnMultiplierChange.Invoke(currentMultiplier);
}

float RewardAdMultiplierArrow::LocalX() const {
    if (auto* rt = GetGameObject()->GetComponent<engine::RectTransform>()) return rt->AnchoredPosition().x;
    return GetTransform()->LocalPosition().x;
}

// Writes the same coordinate that LocalX reads and keeps the others unchanged.
void RewardAdMultiplierArrow::SetLocalX(float x) {
    if (auto* rt = GetGameObject()->GetComponent<engine::RectTransform>()) {
        rt->SetAnchoredPosition({x, rt->AnchoredPosition().y});
        return;
    }
    glm::vec3 p = GetTransform()->LocalPosition();
    p.x = x;
    GetTransform()->SetLocalPosition(p);
}

RewardAdMultiplierArea* RewardAdMultiplierArrow::LastAreaSwept(float x0, float x1) const {
    const bool rightwards = x1 >= x0;
    engine::GameObject* parent = GetGameObject()->Parent();
    if (!parent) return nullptr;
    engine::Transform* space = parent->GetTransform();
    // Segment extents are measured in the parent's space and moved into the arrow's own x.
    const float offset = space->InverseTransformPoint(GetTransform()->Position()).x - LocalX();
    const float lo = std::min(x0, x1), hi = std::max(x0, x1);
    RewardAdMultiplierArea* best = nullptr;
    float bestReach = 0.f;
    for (auto* area : parent->GetComponentsInChildren<RewardAdMultiplierArea>(false)) {
        if (!area->IsEnabled()) continue;
        auto* rt = area->GetGameObject()->GetComponent<engine::RectTransform>();
        if (!rt) continue;
        float left = 0.f, right = 0.f;
        bool first = true;
        for (const glm::vec3& corner : rt->GetWorldCorners()) {
            const float x = space->InverseTransformPoint(corner).x - offset;
            left = first ? x : std::min(left, x);
            right = first ? x : std::max(right, x);
            first = false;
        }
        // Segments that only touch the swept stretch at an edge still count.
        if (right < lo || left > hi) continue;
        // How far along the motion the arrow is when it enters this segment; the later, the more recent.
        const float entry = rightwards ? std::max(left, lo) : -std::min(right, hi);
        // A segment holding the end point beats those merely crossed. Otherwise the latest entry
        // wins: from 0 to 50, segments 10 to 20 and 30 to 40 score 10 and 30; moving back they
        // score -20 and -40, so the first wins. On a tie the one found first stays.
        const bool standsIn = x1 >= left && x1 <= right;
        const float reach = standsIn ? INFINITY : entry;
        if (!best || reach > bestReach) {
            best = area;
            bestReach = reach;
        }
    }
    return best;
}
