/*
 * Sizes the object's rect, one axis at a time, to the minimum or preferred size LayoutUtility
 * reports. Each enable's Retain on LayoutRebuilder is paired with a Release on disable.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::Awake() {
    RectTransform::Ensure(GetGameObject());
}
void ContentSizeFitter::OnEnable() {
    LayoutRebuilder::Retain();
}
void ContentSizeFitter::OnDisable() {
    LayoutRebuilder::Release();
}

void ContentSizeFitter::Fit() {
    RectTransform* rt = RectTransform::Of(GetGameObject());
    if (!rt) return;
    // Width goes first, so a height that depends on it is measured at the new width.
    for (int axis = 0; axis < 2; ++axis) {
        const FitMode mode = axis == 0 ? horizontal_ : vertical_;
        if (mode == FitMode::Unconstrained) continue;
        const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                                    : LayoutUtility::GetPreferredSize(rt, axis);
        // A size that already matches is not written again.
        if (rt->Size()[axis] != size)
            rt->SetSizeWithCurrentAnchors(
                axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
    }
}

}  // namespace engine
