/*
 * Tracks registered toggles by plain pointer and turns the others off when one comes on, so a
 * toggle must unregister before it is destroyed.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace engine {

void ToggleGroup::RegisterToggle(Toggle* t) {
    if (t && std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    std::erase(toggles_, t);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles_)
        if (t->IsOn()) out.push_back(t);
    return out;
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
    // Walks a copy, because a listener may enable or disable toggles and so change toggles_ during
    // the loop.
    for (Toggle* t : std::vector<Toggle*>(toggles_)) {
        if (t == on || !t->IsOn()) continue;
        t->isOn_ = false;
        t->ShowGraphic();
        if (notify) t->onValueChanged_.Invoke(false);
    }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    for (Toggle* t : std::vector<Toggle*>(toggles_)) {
        if (!t->IsOn()) continue;
        // Written directly, since Set would turn the last one back on in an active group that does
        // not allow switching off.
        t->isOn_ = false;
        t->ShowGraphic();
        if (notify) t->onValueChanged_.Invoke(false);
    }
}

void ToggleGroup::OnDestroy() {
    toggles_.clear();
}

}  // namespace engine
