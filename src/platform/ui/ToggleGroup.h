#pragma once
#include <vector>

#include "platform/engine/Component.h"

namespace engine {

class Toggle;

// Keeps at most one of its toggles on (exactly one, unless switching all off is allowed).
class ToggleGroup : public Component {
public:
    TIBBELOT_CLONEABLE(ToggleGroup)
    ToggleGroup() = default;

    bool AllowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool v) { allowSwitchOff_ = v; }

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    // Turns every toggle off (even without allowSwitchOff), notifying each.
    void SetAllTogglesOff(bool notify = true);

    // Called by the toggles.
    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    void NotifyToggleOn(Toggle* t, bool notify);

    void OnDestroy() override;

private:
    bool allowSwitchOff_ = false;
    Fresh<std::vector<Toggle*>> toggles_;
};

}  // namespace engine
