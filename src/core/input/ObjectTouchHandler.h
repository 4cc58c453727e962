#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "platform/engine/Event.h"
#include "platform/engine/Input.h"
#include "platform/engine/Ref.h"
#include "platform/world/Ray.h"

namespace engine {
class Camera;
class EventSystem;
}  // namespace engine

// Taps on the 3D objects of the rooms. Each frame it casts a ray from the main camera through every new
// touch and raises touched when a finger comes down on a collider outside the UI, and released when that
// finger lifts over the same object without having travelled more than kMaxReleaseTravel pixels.
class ObjectTouchHandler : public Singleton<ObjectTouchHandler> {
public:
    static constexpr std::string_view TypeName = "ObjectTouchHandler";
    // A finger that travelled further than this is a drag, not a tap.
    static constexpr float kMaxReleaseTravel = 15.f;

    enum class Mode : int32_t {
        Single = 0,  // only the nearest hit counts
        Multi = 1,   // every hit counts
    };

    struct TouchHandle {
        bool IsObjectDown = false;
        float TotalDistanceTraveled = 0.f;
        std::vector<engine::Ref<engine::GameObject>> TouchedObjects;

        bool Contains(const engine::GameObject* g) const;
    };

    using ObjectTouchedEvent = engine::Event<engine::GameObject*>;
    using ObjectReleasedEvent = engine::Event<engine::GameObject*>;
    // Process-wide; subscribers are called in the order they subscribed.
    static inline ObjectTouchedEvent OnObjectTouched;
    static inline ObjectReleasedEvent OnObjectReleased;

    ObjectTouchHandler() = default;
    TIBBELOT_CLONEABLE(ObjectTouchHandler)

    void ChangeMode(Mode mode) { _mode = mode; }
    Mode GetMode() const { return _mode; }

    // One frame of touch handling; Update runs it.
    void DetectTouchEvent();

    // The ray a touch at this screen point casts into the rooms: from the main UI's camera when the UI
    // has one, else the engine's main camera; none without a camera.
    static std::optional<engine::Ray> RayForTouch(glm::vec2 screenPoint);

    void Awake() override;
    void Update() override;

private:
    void TouchBegan(const engine::Touch& touch);
    void TouchEnded(const engine::Touch& touch);
    bool IsOverUI(int fingerId);
    // What a touch at this point hits: the nearest object in single mode, every object (nearest
    // first) in multi mode; nothing over no camera.
    std::vector<engine::GameObject*> ObjectsUnder(glm::vec2 screenPoint) const;

    Mode _mode = Mode::Single;
    engine::Fresh<engine::Ref<engine::EventSystem>> eventSystem;
    engine::Fresh<std::map<int32_t, TouchHandle>> _touchHandles;
};
