#pragma once
#include "platform/engine/Component.h"

namespace engine {
class GameObject;
}

// Base of the world objects that react to taps. While enabled it listens to the touch service's touched
// and released events and forwards those of its own object to OnClick and OnReleased, except while room
// decoration mode or the evolution view is open.
class TouchObject : public engine::Component {
public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }

    // Subclasses that override these call the base.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    TouchObject() = default;

    // A finger came down on this object.
    virtual void OnClick() = 0;
    // The finger that came down on it lifted again over it.
    virtual void OnReleased() = 0;

private:
    void OnObjectTouchedHandler(engine::GameObject* touched);
    void OnObjectReleasedHandler(engine::GameObject* released);
    void Subscribe();
    void Unsubscribe();
    // Room decoration mode or the evolution view holds world taps back.
    static bool Blocked();

    bool _interactable = true;
};
