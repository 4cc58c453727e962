#pragma once
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/LayoutInputs.h"
#include "platform/ui/RectOffset.h"
#include "platform/ui/TextAnchor.h"

namespace engine {

class RectTransform;

// Base of the layout groups: places the object's layout children inside its rect less the padding.
// Children are re-anchored to the top-left corner, as the group drives their position (and size,
// where it controls it).
class LayoutGroup : public Component {
public:
    const RectOffset& Padding() const { return padding_; }
    void SetPadding(const RectOffset& p) {
        padding_ = p;
        LayoutInputs::Changed();
    }
    TextAnchor ChildAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor a) {
        childAlignment_ = a;
        LayoutInputs::Changed();
    }

    // Totals over the children, padding included, by axis (0 horizontal, 1 vertical).
    virtual float TotalMin(int axis) const = 0;
    virtual float TotalPreferred(int axis) const = 0;
    virtual float TotalFlexible(int axis) const = 0;
    // Places the children in the current rect.
    virtual void Arrange() = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    LayoutGroup() = default;

    RectTransform* Own() const;
    // Padding before the content along axis (left, or top), and the aligned start for content of size.
    float PaddingStart(int axis) const { return axis == 0 ? padding_.left : padding_.top; }
    float PaddingTotal(int axis) const { return axis == 0 ? padding_.Horizontal() : padding_.Vertical(); }
    float Alignment(int axis) const;
    float StartOffset(int axis, float requiredWithoutPadding) const;
    // Positions child along axis at pos from the top-left corner (y grows down); size < 0 keeps its size.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size = -1.f);
    // Moves the child's anchors to the top-left corner keeping its size.
    static void AnchorTopLeft(RectTransform* child);

private:
    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
};

}  // namespace engine
