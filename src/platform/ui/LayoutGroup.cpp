/*
 * Gives layout groups their shared geometry: where content starts for a given alignment, and how a
 * child is placed by its distance from the top left corner. Enabling and disabling a group retains
 * and releases the rebuilder in pairs.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void LayoutGroup::Awake() {
    RectTransform::Ensure(GetGameObject());
}
void LayoutGroup::OnEnable() {
    LayoutRebuilder::Retain();
}
void LayoutGroup::OnDisable() {
    LayoutRebuilder::Release();
}

RectTransform* LayoutGroup::Own() const {
    return RectTransform::Of(GetGameObject());
}

float LayoutGroup::Alignment(int axis) const {
    return (axis == 0 ? HorizontalIndex(childAlignment_) : VerticalIndex(childAlignment_)) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    RectTransform* rt = Own();
    const float available = rt ? rt->Size()[axis] : 0.f;
    // Size 200, padding 10 on each side and content 100 leave 80; centred, the start is 10 + 40 =
    // 50.
    const float surplus = available - (requiredWithoutPadding + PaddingTotal(axis));
    return PaddingStart(axis) + surplus * Alignment(axis);
}

void LayoutGroup::AnchorTopLeft(RectTransform* child) {
    if (child->AnchorMin() == glm::vec2(0, 1) && child->AnchorMax() == glm::vec2(0, 1)) return;
    // Read before the anchors move, since they affect the size.
    const glm::vec2 size = child->Size();
    child->SetAnchorMin({0, 1});
    child->SetAnchorMax({0, 1});
    child->SetSizeDelta(size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    AnchorTopLeft(child);
    glm::vec2 sd = child->SizeDelta();
    // A negative size leaves the child's own.
    if (size >= 0 && sd[axis] != size) {
        sd[axis] = size;
        child->SetSizeDelta(sd);
    }
    const float s = child->Size()[axis];
    glm::vec2 p = child->AnchoredPosition();
    // Local y runs up, so distances from the top are negative: pos 10, height 40, pivot 0.5 gives
    // -30.
    p[axis] = axis == 0 ? pos + s * child->Pivot().x : -pos - s * (1.f - child->Pivot().y);
    if (p != child->AnchoredPosition()) child->SetAnchoredPosition(p);
}

}  // namespace engine
