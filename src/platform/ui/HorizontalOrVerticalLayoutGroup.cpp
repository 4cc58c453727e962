/*
 * Measures and places the children of a row or column. Both jobs rest on the same per-child
 * figures: the group's own min, preferred and flexible sizes are built from them, and arranging
 * compares those totals with the rect's real size to decide what each child gets. Along the layout
 * axis sizes add up; across it the largest child counts. The children are fetched anew on each
 * call, so no sizes are kept between passes.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace engine {

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* child,
                                                                                   int axis) const {
    const bool control = axis == 0 ? controlWidth_ : controlHeight_;
    const bool expand = axis == 0 ? expandWidth_ : expandHeight_;
    Sizes s;
    if (control) {
        s.min = LayoutUtility::GetMinSize(child, axis);
        s.preferred = std::max(s.min, LayoutUtility::GetPreferredSize(child, axis));
        s.flexible = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        // A child whose size isn't controlled can't shrink or grow, so its current size serves as
        // both minimum and preferred.
        s.min = s.preferred = child->Size()[axis];
    }
    if (expand) s.flexible = std::max(s.flexible, 1.f);
    return s;
}

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::Totals(int axis) const {
    const float padding = PaddingTotal(axis);
    // True for the height of a row and the width of a column.
    const bool across = vertical_ != (axis == 1);
    Sizes t{padding, padding, 0};
    const auto children = LayoutUtility::LayoutChildren(GetGameObject());
    for (RectTransform* child : children) {
        const Sizes s = ChildSizes(child, axis);
        if (across) {
            t.min = std::max(t.min, s.min + padding);
            t.preferred = std::max(t.preferred, s.preferred + padding);
            t.flexible = std::max(t.flexible, s.flexible);
        } else {
            t.min += s.min + spacing_;
            t.preferred += s.preferred + spacing_;
            t.flexible += s.flexible;
        }
    }
    // The loop adds a gap per child, one too many. With padding 10, spacing 5 and children of 30
    // and 50, preferred is 10 + 35 + 55 - 5 = 95. An empty group stays at its padding.
    if (!across && !children.empty()) {
        t.min -= spacing_;
        t.preferred -= spacing_;
    }
    t.preferred = std::max(t.min, t.preferred);
    return t;
}

// Widths are set before heights are measured, so a height that depends on the width sees the new
// one.
void HorizontalOrVerticalLayoutGroup::Arrange() {
    ArrangeAxis(0);
    ArrangeAxis(1);
}

void HorizontalOrVerticalLayoutGroup::ArrangeAxis(int axis) {
    RectTransform* own = Own();
    if (!own) return;
    const float size = own->Size()[axis];
    const bool control = axis == 0 ? controlWidth_ : controlHeight_;
    const float alignment = Alignment(axis);
    const bool across = vertical_ != (axis == 1);
    const auto children = LayoutUtility::LayoutChildren(GetGameObject());

    if (across) {
        const float inner = size - PaddingTotal(axis);
        for (RectTransform* child : children) {
            const Sizes s = ChildSizes(child, axis);
            // With size 100, padding 20, min 10 and preferred 50, inner is 80: the child gets 50,
            // or 80 if flexible.
            const float required = std::clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
            const float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                const float offsetInCell = (required - child->Size()[axis]) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        }
        return;
    }

    const Sizes total = Totals(axis);
    float pos = PaddingStart(axis);
    float perFlexible = 0;
    const float surplus = size - total.preferred;
    if (surplus > 0) {
        // Nothing can absorb the surplus, so the block moves as a whole by the alignment.
        // StartOffset adds the padding itself, hence the subtraction.
        if (total.flexible == 0)
            pos = StartOffset(axis, total.preferred - PaddingTotal(axis));
        else
            perFlexible = surplus / total.flexible;
    }
    float towardsPreferred = 0;
    // Size 200 between min 100 and preferred 300 gives 0.5, so a child of 40 to 120 gets 80. The
    // test avoids dividing by zero.
    if (total.min != total.preferred)
        towardsPreferred = std::clamp((size - total.min) / (total.preferred - total.min), 0.f, 1.f);

    // Rows run top to bottom, so a vertical group walks its children from the top.
    for (RectTransform* child : children) {
        const Sizes s = ChildSizes(child, axis);
        const float childSize = s.min + (s.preferred - s.min) * towardsPreferred + s.flexible * perFlexible;
        if (control) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            const float offsetInCell = (childSize - child->Size()[axis]) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        pos += childSize + spacing_;
    }
}

}  // namespace engine
