/*
 * Finds the mask on an object, takes its rect's screen bounds and intersects such bounds for
 * nested masks.
 */
#include "platform/ui/Mask.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void Mask::Awake() {
    RectTransform::Ensure(GetGameObject());
}

std::optional<engine::Rect> Mask::ScreenClipRect() const {
    RectTransform* rt = RectTransform::Of(GetGameObject());
    if (!rt) return std::nullopt;
    return rt->ScreenRect();
}

const Mask* Mask::On(const GameObject* g) {
    if (!g) return nullptr;
    for (Mask* m : g->GetComponents<Mask>())
        if (m->IsEnabled()) return m;
    return nullptr;
}

engine::Rect Mask::Intersect(const engine::Rect& a, const engine::Rect& b) {
    const glm::vec2 lo = glm::max(a.Min(), b.Min());
    // Keeping hi at or above lo gives disjoint rects an empty result, not a negative size: 0..10
    // and 20..30 give 20..20.
    const glm::vec2 hi = glm::max(lo, glm::min(a.Max(), b.Max()));
    return engine::Rect::MinMax(lo, hi);
}

}  // namespace engine
