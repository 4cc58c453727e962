#pragma once
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Rect.h"

namespace engine {

// Clips the object's children to its rect, on screen and for pointer hits. The clip is the rect's
// screen bounds (a rotated mask clips to its bounding box); nested masks intersect.
class Mask : public Component {
public:
    TIBBELOT_CLONEABLE(Mask)
    Mask() = default;

    // Whether the mask's own graphic is drawn (it is always hit-tested like any graphic).
    bool ShowMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool v) { showMaskGraphic_ = v; }

    // The screen rect this mask clips to, or nullopt without a RectTransform.
    std::optional<engine::Rect> ScreenClipRect() const;
    // The active, enabled Mask on g, or nullptr.
    static const Mask* On(const GameObject* g);
    static engine::Rect Intersect(const engine::Rect& a, const engine::Rect& b);

    void Awake() override;

private:
    bool showMaskGraphic_ = true;
};

}  // namespace engine
