#pragma once
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/LayoutInputs.h"

namespace engine {

// Scales a root overlay canvas with the screen: the UI is laid out at the reference resolution and
// scaled by a blend of the width and height ratios (0 follows the width, 1 the height).
class CanvasScaler : public Component {
public:
    TIBBELOT_CLONEABLE(CanvasScaler)
    CanvasScaler() = default;

    glm::vec2 ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(glm::vec2 r) {
        referenceResolution_ = r;
        LayoutInputs::Changed();
    }
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);

    // For the current Screen size.
    float ScaleFactor() const;
    // The ratios are blended in log space, so a screen twice as wide and half as tall scales by 1 at 0.5.
    static float ComputeScaleFactor(glm::vec2 screen, glm::vec2 reference, float match);

private:
    glm::vec2 referenceResolution_{1080.f, 1920.f};
    float match_ = 0.f;
};

}  // namespace engine
