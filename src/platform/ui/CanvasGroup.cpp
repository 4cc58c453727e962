#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = std::isnan(alpha) ? 0.f : std::clamp(alpha, 0.f, 1.f);
}

namespace {
// Visits the enabled groups from g upwards, stopping after one that ignores its parents.
template <class F>
void ForEachGroup(const GameObject* g, F&& visit) {
    // Walked in place: this runs for every graphic and selectable of every frame.
    for (; g; g = g->Parent())
        for (const auto& c : g->Components()) {
            CanvasGroup* group = c->IsDestroyed() ? nullptr : ComponentType::As<CanvasGroup>(c.get());
            if (!group || !group->IsEnabled()) continue;
            visit(*group);
            if (group->IgnoreParentGroups()) return;
        }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* g) {
    float a = 1.f;
    ForEachGroup(g, [&](const CanvasGroup& group) { a *= group.Alpha(); });
    return a;
}

bool CanvasGroup::IsInteractable(const GameObject* g) {
    bool ok = true;
    ForEachGroup(g, [&](const CanvasGroup& group) { ok = ok && group.Interactable(); });
    return ok;
}

bool CanvasGroup::IsBlockingRaycasts(const GameObject* g) {
    bool ok = true;
    ForEachGroup(g, [&](const CanvasGroup& group) { ok = ok && group.BlocksRaycasts(); });
    return ok;
}

}  // namespace engine
