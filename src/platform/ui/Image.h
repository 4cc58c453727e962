#pragma once
#include <memory>

#include "platform/engine/Sprite.h"
#include "platform/ui/Graphic.h"

namespace engine {

// Draws a sprite tinted by the colour over its rect (a plain rect of the colour without a sprite),
// whole, partly filled, or sliced: the sprite's border edges keep their size and the middle stretches.
class Image : public Graphic {
public:
    TIBBELOT_CLONEABLE(Image)
    Image() = default;

    enum class Type { Simple, Filled, Sliced };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Values of FillOrigin per fill method.
    enum class OriginHorizontal { Left, Right };
    enum class OriginVertical { Bottom, Top };
    enum class Origin360 { Bottom, Right, Top, Left };

    const std::shared_ptr<engine::Sprite>& GetSprite() const { return sprite_; }
    // A layout reads the sprite's size: a change of it is a change of the layout's inputs.
    void SetSprite(std::shared_ptr<engine::Sprite> s);
    Type GetType() const { return type_; }
    void SetType(Type t);
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // clamped to 0..1
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool v) { fillClockwise_ = v; }
    // Fits the sprite inside the rect at its own aspect ratio, placed by the rect's pivot.
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v) { preserveAspect_ = v; }

    // The least alpha (0..1) of the sprite's pixel under the pointer for a hit; 0 takes the whole rect,
    // so only a piece's visible part can be tapped when it is set.
    float AlphaHitTestMinimumThreshold() const { return alphaHitThreshold_; }
    void SetAlphaHitTestMinimumThreshold(float threshold) { alphaHitThreshold_ = threshold; }
    bool IsRaycastLocationValid(glm::vec2 local, const engine::Rect& rect) const override;

    // Sizes the rect to the sprite's pixels (one canvas unit per pixel), collapsing stretched anchors.
    void SetNativeSize();
    // What a layout group asks of it: the sprite's size, or a sliced sprite's borders.
    glm::vec2 PreferredSize() const;

private:
    std::shared_ptr<engine::Sprite> sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1.f;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
    float alphaHitThreshold_ = 0.f;
};

}  // namespace engine
