#pragma once
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Ref.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEvent.h"

namespace engine {

class RectTransform;

// Moves its content inside its viewport by drags and the wheel. Elastic lets the content be pulled
// past its edges and springs it back (over about `elasticity` seconds); Clamped stops it at the edges;
// Unrestricted lets it go anywhere. With inertia the content glides on after a drag, its velocity
// multiplied by decelerationRate every second. Normalised position 0 is the left / bottom end, 1 the
// right / top end. Motion runs on unscaled time in LateUpdate.
class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    TIBBELOT_CLONEABLE(ScrollRect)
    ScrollRect() = default;

    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* rt) { content_.Reset(rt); }
    // The visible area; its own rect when none is set.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* rt) { viewport_.Reset(rt); }
    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool v) { horizontal_ = v; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool v) { vertical_ = v; }
    MovementType GetMovementType() const { return movementType_; }
    void SetMovementType(MovementType m) { movementType_ = m; }
    float Elasticity() const { return elasticity_; }
    void SetElasticity(float e) { elasticity_ = e; }
    bool Inertia() const { return inertia_; }
    void SetInertia(bool v) { inertia_ = v; }
    float DecelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float r) { decelerationRate_ = r; }
    // Canvas units per wheel notch.
    float ScrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float s) { scrollSensitivity_ = s; }

    glm::vec2 Velocity() const { return velocity_; }
    void SetVelocity(glm::vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = glm::vec2(0.f); }

    glm::vec2 NormalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 p);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPositionOnAxis(v, 0); }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPositionOnAxis(v, 1); }
    UIEvent<glm::vec2>& onValueChanged() { return onValueChanged_; }

    bool IsDragging() const { return dragging_; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Bounds {
        glm::vec2 min{0.f}, max{0.f};
        glm::vec2 Size() const { return max - min; }
    };
    Rect ViewRect() const;
    Bounds ContentBounds() const;
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    void SetContentAnchoredPosition(glm::vec2 p);
    void SetNormalizedPositionOnAxis(float value, int axis);
    bool LocalCursor(glm::vec2 screen, glm::vec2& local) const;
    void NotifyIfMoved();

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 40.f;
    UIEvent<glm::vec2> onValueChanged_;

    Fresh<glm::vec2> velocity_{0.f};
    Fresh<bool> dragging_ = false;
    Fresh<glm::vec2> pointerStart_{0.f};
    Fresh<glm::vec2> contentStart_{0.f};
    Fresh<glm::vec2> previousPosition_{0.f};
    Fresh<bool> havePrevious_ = false;
    Fresh<glm::vec2> lastNotified_{-1.f};
};

}  // namespace engine
