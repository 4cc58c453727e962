#pragma once
#include "platform/engine/Component.h"

namespace engine {

// Fades and gates a UI subtree. Groups nest: alphas multiply and every group up the chain must allow
// interaction and ray casts, until a group that ignores its parents. Disabled groups count for nothing.
class CanvasGroup : public Component {
public:
    TIBBELOT_CLONEABLE(CanvasGroup)
    CanvasGroup() = default;

    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha);  // clamped to 0..1
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

    // The combined effect of the groups on g and above it.
    static float EffectiveAlpha(const GameObject* g);
    static bool IsInteractable(const GameObject* g);
    static bool IsBlockingRaycasts(const GameObject* g);

private:
    float alpha_ = 1.f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
