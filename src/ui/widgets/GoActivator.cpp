/*
 * Moves visibility from one object of a group to another, remembering the shown one by index, with
 * -1 for none. Activate hides the old entry before showing the new one.
 */
#include "ui/widgets/GoActivator.h"

#include <string>

#include "core/Logger.h"
#include "platform/engine/GameObject.h"

void GoActivator::SetEntry(int index, bool active) {
    if (index < 0 || index >= static_cast<int>(activationGroup.size())) return;
    if (auto* g = activationGroup[static_cast<size_t>(index)].Get()) g->SetActive(active);
}

void GoActivator::Activate(int index) {
    // DeActiveAll leaves the index as it was, so a current entry hidden that way comes back only
    // after Deactivate or a switch to another entry.
    if (index == _currentActivatedIndex) return;
    if (index < 0 || index >= static_cast<int>(activationGroup.size())) {
        CustomLogger::Logger::LogWarning("GoActivator: index " + std::to_string(index) +
                                             " is out of range (" + std::to_string(activationGroup.size()) +
                                             " entries)",
                                         GetGameObject());
        return;
    }
    // With no current entry it is unknown which objects are showing, so the whole group is hidden
    // first.
    if (_currentActivatedIndex < 0)
        DeActiveAll();
    else
        SetEntry(_currentActivatedIndex, false);
    SetEntry(index, true);
    _currentActivatedIndex = index;
}

void GoActivator::Deactivate() {
    if (_currentActivatedIndex < 0) {
        DeActiveAll();
        return;
    }
    SetEntry(_currentActivatedIndex, false);
    _currentActivatedIndex = -1;
}

void GoActivator::DeActiveAll() {
    for (int i = 0; i < static_cast<int>(activationGroup.size()); ++i) SetEntry(i, false);
}
