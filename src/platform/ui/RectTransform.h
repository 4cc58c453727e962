#pragma once
#include <array>

#include <glm/glm.hpp>

#include "platform/engine/Rect.h"
#include "platform/engine/Transform.h"

namespace engine {

class Canvas;

// The transform of a UI object: a rectangle placed by anchors inside the parent's rectangle.
// Anchors and pivot are normalised; the anchored position is the pivot's offset from the anchor
// reference point; sizeDelta is what the size adds to the anchors' span. The local position follows
// from these and the parent's rect, and setting the local position directly moves the anchored position.
class RectTransform : public Transform {
public:
    TIBBELOT_CLONEABLE(RectTransform)
    RectTransform() = default;

    enum class Axis { Horizontal, Vertical };

    glm::vec2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(glm::vec2 v);
    glm::vec2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(glm::vec2 v);
    glm::vec2 Pivot() const { return pivot_; }
    void SetPivot(glm::vec2 v);
    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 v);
    glm::vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(glm::vec2 v);

    // In local space: origin at the pivot.
    engine::Rect Rect() const;
    glm::vec2 Size() const;
    // Makes the size along axis what is given, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // Bottom-left, top-left, top-right, bottom-right in world space (screen pixels, y up, for an
    // overlay canvas). Brings this branch's layout up to date first.
    std::array<glm::vec3, 4> GetWorldCorners();
    // The screen-space bounds of the world corners.
    engine::Rect ScreenRect();

    // Places this transform from the parent's rect now.
    void Sync();
    // Places this transform and every RectTransform below it (the layout pass).
    void LayoutTree();

    RectTransform* ParentRectTransform() const;
    // The transform of g as a RectTransform, or nullptr.
    static RectTransform* Of(const GameObject* g);
    // Gives g a RectTransform if it has a plain Transform.
    static RectTransform* Ensure(GameObject* g);

private:
    friend class Canvas;
    // The root overlay canvas on this object that sizes this rect to the screen, or nullptr.
    Canvas* DrivingCanvas() const;
    engine::Rect ParentRect() const;
    int ParentId() const;
    glm::vec2 AnchorReference(const engine::Rect& parent) const;
    void Place(const engine::Rect& parent);
    void LayoutChildren(const engine::Rect& own);
    void Adopt();

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.f};
    glm::vec2 sizeDelta_{100.f};
    // The local position this rect last wrote (anything else was set from outside) and the parent
    // rect it was placed in, which an outside move is relative to unless the parent changed since.
    glm::vec3 placedLocal_{0.f};
    engine::Rect placedParent_;
    int placedParentId_ = 0;
    bool placed_ = false;
};

}  // namespace engine
