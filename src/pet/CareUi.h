#pragma once
#include <string>

namespace engine {
class Transform;
}

namespace pet {

// What the care loop and the pet service ask of the main UI. The main UI registers itself through
// core::Services; until then the Null one logs each kind of call once and does nothing.
class ICareUi {
public:
    virtual ~ICareUi() = default;
    // Every care gauge jumps to its value.
    virtual void SetAllCareGaugesInstantly() = 0;
    // The bottom bar's wake-up countdown text ("WakeupTime").
    virtual void SetWakeupTimeText(const std::string& text) = 0;
    // Releases the floating items over an anchor of the pet.
    virtual void RemoveAllFloatingUIItems(engine::Transform* target) = 0;
    // Shakes the main camera (the evolution's quake).
    virtual void StartCameraShake(float duration, float strength) = 0;

    static ICareUi& Null();
};

class NullCareUi : public ICareUi {
public:
    void SetAllCareGaugesInstantly() override;
    void SetWakeupTimeText(const std::string& text) override;
    void RemoveAllFloatingUIItems(engine::Transform* target) override;
    void StartCameraShake(float duration, float strength) override;
};

}  // namespace pet
