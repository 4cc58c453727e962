#pragma once
#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerEventData.h"

namespace engine {

class Engine;
class Graphic;

// One hit of a UI ray cast.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
};

// Turns the frame's touches (the held mouse is touch 0) and the wheel into UI events: pointer down,
// up and click, begin-drag, drag and end-drag once a press moves the drag threshold, scroll. Targets
// are found by ray casts against raycast-target graphics in draw order, topmost first; alpha does not
// matter, a CanvasGroup that does not block ray casts hides its subtree, and a Mask cuts hits to its
// rect. Each event goes to the nearest handler up the hierarchy from the hit.
//
// One is current: the most recently enabled. A scene may place its own; widgets that need events
// create one on demand (EnsureExists), kept across scene loads. Dispatch runs in the frame's
// UI-events phase, after Input's frame step.
class EventSystem : public Component {
public:
    TIBBELOT_CLONEABLE(EventSystem)
    EventSystem() = default;

    static EventSystem* Current();
    // The current one, creating a persistent "EventSystem" object when there is none.
    static EventSystem* EnsureExists();

    // Pixels a press must move before it becomes a drag (and can no longer click).
    int PixelDragThreshold() const { return dragThreshold_; }
    void SetPixelDragThreshold(int pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }

    // Whether the pointer was over a raycast target at this frame's dispatch. pointerId is a touch's
    // fingerId; -1 is the primary pointer (the mouse when there is one, else the first touch).
    bool IsPointerOverGameObject(int pointerId = -1) const;

    GameObject* CurrentSelectedGameObject() const { return selected_.Get(); }
    // Deselects the old object (IDeselectHandler) and selects the new one (ISelectHandler).
    void SetSelectedGameObject(GameObject* g);

    // Hits under a screen point, topmost first. Brings the UI's layout up to date first.
    static std::vector<RaycastResult> RaycastAll(glm::vec2 screenPoint);

    // One dispatch step (the UI-events phase calls it).
    void Process();

    void OnEnable() override;
    void OnDisable() override;

private:
    struct PointerState {
        glm::vec2 position{0.f};
        glm::vec2 pressPosition{0.f};
        Ref<GameObject> press, rawPress, pressRaycast, drag, current;
        bool eligibleForClick = false;
        bool dragging = false;
    };
    static std::vector<RaycastResult> Raycast(glm::vec2 screenPoint);
    static void PrepareLayout();
    void Press(int id, PointerState& s, glm::vec2 pos, GameObject* hit);
    void Move(int id, PointerState& s, glm::vec2 pos, GameObject* hit);
    void Release(int id, PointerState& s, GameObject* hit, bool canceled);
    PointerEventData MakeData(int id, const PointerState& s, glm::vec2 delta) const;

    int dragThreshold_ = 10;
    Fresh<std::map<int, PointerState>> pointers_;
    Fresh<std::map<int, bool>> over_;
    Fresh<bool> mouseOver_ = false;
    Fresh<Ref<GameObject>> selected_;
    Fresh<Engine*> engine_ = nullptr;
    Fresh<int> hookId_ = 0;
};

}  // namespace engine
