#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "core/Singleton.h"
#include "core/input/TBInput/ActiveGesture.h"
#include "core/input/TBInput/PointerInput.h"
#include "core/input/TBInput/SwipeInput.h"
#include "core/input/TBInput/TapInput.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace engine {
class Text;
}

namespace TBInput {

class PointerInputManager;

// Follows each pointer of a PointerInputManager from press to release and recognises taps (short and
// still) and swipes (fast, long enough and straight enough).
class GestureController : public Singleton<GestureController> {
public:
    static constexpr std::string_view TypeName = "TBInput.GestureController";

    float maxTapDuration = 0.2f;  // seconds
    float maxTapDrift = 5.f;      // pixels of path
    float maxSwipeDuration = 0.5f;
    float minSwipeDistance = 10.f;
    float swipeDirectionSamenessThreshold = 0.6f;
    // Optional debug read-out of the latest gesture.
    engine::Ref<engine::Text> label;

    engine::Fresh<engine::Event<const SwipeInput&>> Pressed;
    engine::Fresh<engine::Event<const SwipeInput&>> PotentiallySwiped;
    engine::Fresh<engine::Event<const SwipeInput&>> Swiped;
    engine::Fresh<engine::Event<const TapInput&>> Tapped;

    GestureController() = default;
    // With the pointer manager to listen to, so it is known when the component is created.
    explicit GestureController(PointerInputManager* inputManager);
    TIBBELOT_CLONEABLE(GestureController)

    // Listens to this manager from now on (and no longer to the previous one).
    void SetInputManager(PointerInputManager* inputManager);
    PointerInputManager* InputManager() const { return inputManager.Get(); }

    // The gesture of a pointer while it is held, or nullptr.
    const ActiveGesture* FindGesture(int32_t inputId) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnPressed(const PointerInput& input, double time);
    void OnDragged(const PointerInput& input, double time);
    void OnReleased(const PointerInput& input, double time);
    void Subscribe();
    void Unsubscribe();
    bool IsValidTap(const ActiveGesture& g) const;
    bool IsValidSwipe(const ActiveGesture& g) const;
    void ShowDebugText(const ActiveGesture& g) const;

    engine::Ref<PointerInputManager> inputManager;
    engine::Fresh<std::map<int32_t, ActiveGesture>> _activeGestures;
    engine::Fresh<bool> _subscribed = false;
};

}  // namespace TBInput
