#pragma once
#include <memory>

#include "platform/engine/Ref.h"
#include "platform/engine/rx/Subscription.h"
#include "platform/ui/EventHandlers.h"
#include "ui/UIItem.h"
#include "ui/UIView.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine
class ShowerView;

// The shower head of the bathtub view: dragged sideways (at most 200 units from its resting place) it
// rains water and pops the soap bubbles (CareData.IsShower); released, it springs back.
class ShowerController : public engine::Component,
                         public engine::IBeginDragHandler,
                         public engine::IDragHandler,
                         public engine::IEndDragHandler {
public:
    ShowerController() = default;
    TIBBELOT_CLONEABLE(ShowerController)
    static constexpr float kMaxXOffset = 200.f;

    engine::Ref<engine::GameObject> waterObjectTemplate;
    engine::Ref<engine::Transform> waterObjectCreatePoint;
    float dropInterval = 0.1f;

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    bool IsDragging() const { return isDragging; }
    glm::vec2 InitialPosition() const { return initialPosition; }
    // Any waypoint but the bathtub (in the in-game scene): the view hides and the head goes back.
    void ResetForWaypoint();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void MakeBurst();
    void PutBack();

    engine::Fresh<glm::vec2> initialPosition{0.f};
    engine::Fresh<bool> isDragging = false;
    engine::Fresh<float> lastXOffset = 0.f;
    engine::Fresh<engine::Ref<engine::RectTransform>> rect;
    engine::Fresh<engine::Ref<ShowerView>> showerView;
    engine::Fresh<float> timeSinceLastDrop = 0.f;
    engine::Fresh<bool> _started = false;
    engine::Fresh<engine::rx::Subscription> _waypoint;
};

// One water drop of the shower: falls and fades, then goes.
class WaterDrop : public engine::Component {
public:
    WaterDrop() = default;
    TIBBELOT_CLONEABLE(WaterDrop)
    float fallSpeed = 900.f;
    float lifetime = 0.55f;
    void Update() override;

private:
    float _age = 0.f;
};

// The bathtub's view: the soap and shower-head hints and the shower head.
class ShowerView : public UIView {
public:
    ShowerView() = default;
    TIBBELOT_CLONEABLE(ShowerView)
    engine::Ref<UIItem> DragShoweHeadText, DragSoapText;
    engine::Ref<ShowerController> showerControll;

    bool IsInteractable() const { return _CanvasGroup && _CanvasGroup->Interactable(); }
};
