#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/LayoutInputs.h"

namespace engine {

// Sizes its own rect to what its content asks for (a layout group's totals, an image's sprite), per
// axis, keeping the anchors. Typical on a scroll view's content.
class ContentSizeFitter : public Component {
public:
    TIBBELOT_CLONEABLE(ContentSizeFitter)
    ContentSizeFitter() = default;

    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode HorizontalFit() const { return horizontal_; }
    void SetHorizontalFit(FitMode m) {
        horizontal_ = m;
        LayoutInputs::Changed();
    }
    FitMode VerticalFit() const { return vertical_; }
    void SetVerticalFit(FitMode m) {
        vertical_ = m;
        LayoutInputs::Changed();
    }

    void Fit();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    FitMode horizontal_ = FitMode::Unconstrained;
    FitMode vertical_ = FitMode::Unconstrained;
};

}  // namespace engine
