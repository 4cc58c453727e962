#pragma once
#include "platform/ui/LayoutGroup.h"

namespace engine {

// Lays children out in a row or a column with spacing. Along the layout axis each child gets its
// minimum size, then towards its preferred size as room allows, then a share of what is left by its
// flexible size; across it the child fills the inner rect up to its preferred size (all of it when
// flexible). Without control of a child's size the child keeps its size and sits aligned in its cell;
// force-expand gives every child a flexible size of at least 1.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return spacing_; }
    void SetSpacing(float s) {
        spacing_ = s;
        LayoutInputs::Changed();
    }
    bool ChildControlWidth() const { return controlWidth_; }
    void SetChildControlWidth(bool v) {
        controlWidth_ = v;
        LayoutInputs::Changed();
    }
    bool ChildControlHeight() const { return controlHeight_; }
    void SetChildControlHeight(bool v) {
        controlHeight_ = v;
        LayoutInputs::Changed();
    }
    bool ChildForceExpandWidth() const { return expandWidth_; }
    void SetChildForceExpandWidth(bool v) {
        expandWidth_ = v;
        LayoutInputs::Changed();
    }
    bool ChildForceExpandHeight() const { return expandHeight_; }
    void SetChildForceExpandHeight(bool v) {
        expandHeight_ = v;
        LayoutInputs::Changed();
    }

    float TotalMin(int axis) const override { return Totals(axis).min; }
    float TotalPreferred(int axis) const override { return Totals(axis).preferred; }
    float TotalFlexible(int axis) const override { return Totals(axis).flexible; }
    void Arrange() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    struct Sizes {
        float min = 0, preferred = 0, flexible = 0;
    };
    Sizes ChildSizes(RectTransform* child, int axis) const;
    Sizes Totals(int axis) const;
    void ArrangeAxis(int axis);

    bool vertical_;
    float spacing_ = 0;
    bool controlWidth_ = true;
    bool controlHeight_ = true;
    bool expandWidth_ = true;
    bool expandHeight_ = true;
};

}  // namespace engine
