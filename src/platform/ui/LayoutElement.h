/*
 * Stores per-object layout settings that take the place of measured sizes. The setters record a
 * value and then report a change of layout inputs, and readers can fetch a size by field or by
 * axis.
 */
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/LayoutInputs.h"

namespace engine {

// Overrides the sizes a layout group reads for this object; a negative value leaves that size to the
// object's content. ignoreLayout takes the object out of its parent's layout.
class LayoutElement : public Component {
public:
    TIBBELOT_CLONEABLE(LayoutElement)
    LayoutElement() = default;

    bool IgnoreLayout() const { return ignoreLayout_; }
    // Reports a change even when the value stays the same, as the other setters here do.
    void SetIgnoreLayout(bool v) {
        ignoreLayout_ = v;
        LayoutInputs::Changed();
    }
    float MinWidth() const { return minWidth_; }
    void SetMinWidth(float v) {
        minWidth_ = v;
        LayoutInputs::Changed();
    }
    float MinHeight() const { return minHeight_; }
    void SetMinHeight(float v) {
        minHeight_ = v;
        LayoutInputs::Changed();
    }
    float PreferredWidth() const { return preferredWidth_; }
    void SetPreferredWidth(float v) {
        preferredWidth_ = v;
        LayoutInputs::Changed();
    }
    float PreferredHeight() const { return preferredHeight_; }
    void SetPreferredHeight(float v) {
        preferredHeight_ = v;
        LayoutInputs::Changed();
    }
    float FlexibleWidth() const { return flexibleWidth_; }
    void SetFlexibleWidth(float v) {
        flexibleWidth_ = v;
        LayoutInputs::Changed();
    }
    float FlexibleHeight() const { return flexibleHeight_; }
    void SetFlexibleHeight(float v) {
        flexibleHeight_ = v;
        LayoutInputs::Changed();
    }

    // By axis (0 horizontal, 1 vertical).
    float Min(int axis) const { return axis == 0 ? minWidth_ : minHeight_; }
    // An axis other than 0 reads the vertical value.
    float Preferred(int axis) const { return axis == 0 ? preferredWidth_ : preferredHeight_; }
    float Flexible(int axis) const { return axis == 0 ? flexibleWidth_ : flexibleHeight_; }

private:
    // By default the object takes part in its parent's layout.
    bool ignoreLayout_ = false;
    // Sizes start at -1, meaning not set. Zero is a real override: a minimum of 0 replaces the
    // measured one.
    float minWidth_ = -1, minHeight_ = -1;
    float preferredWidth_ = -1, preferredHeight_ = -1;
    // Left at -1, flexibility isn't overridden either, whereas 0 states that the object takes no
    // share.
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
};

}  // namespace engine
