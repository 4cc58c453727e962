#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/ui/RenderMode.h"

namespace engine {

class RectTransform;

// The root of a UI tree. A root overlay canvas spans the screen: its rect is the screen size divided
// by the scale factor, and its world space is screen pixels (origin bottom-left, y up). Canvases draw
// by sorting order, then in hierarchy order.
class Canvas : public Component {
public:
    TIBBELOT_CLONEABLE(Canvas)
    Canvas() = default;

    engine::RenderMode GetRenderMode() const { return renderMode_; }
    void SetRenderMode(engine::RenderMode mode) {
        renderMode_ = mode;
        LayoutInputs::Changed();
    }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // UI units to screen pixels: the CanvasScaler's on a root overlay canvas, else the value set here
    // (default 1). A nested canvas uses its root's.
    float ScaleFactor() const;
    void SetScaleFactor(float factor);

    // No canvas above it in the hierarchy.
    bool IsRootCanvas() const;
    const Canvas* RootCanvas() const;
    // The rect size of a root overlay canvas.
    glm::vec2 RootSize() const;

    void Awake() override;

    // Places every RectTransform under the loaded scenes' canvases (the frame's layout phase).
    static void LayoutAll();
    // Puts LayoutAll into the current engine's layout phase; 0 without an engine. The render backends
    // do this on their first frame, so every engine that draws also lays out.
    static int RegisterLayoutPhase();
    // Enabled root canvases of the loaded scenes, in the order they draw.
    static std::vector<Canvas*> RootCanvasesInDrawOrder();

private:
    friend class RectTransform;
    void DriveRect(RectTransform& rt) const;

    engine::RenderMode renderMode_ = engine::RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    float scaleFactor_ = 1.f;
};

}  // namespace engine
