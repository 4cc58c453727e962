#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}

// Shows one scene object of a group at a time (the category buttons' backgrounds).
class GoActivator : public engine::Component {
public:
    TIBBELOT_CLONEABLE(GoActivator)
    std::vector<engine::Ref<engine::GameObject>> activationGroup;

    // Nothing when already current; an index outside the group is logged and ignored.
    void Activate(int index);
    void Deactivate();
    // Hides every entry and keeps the current index.
    void DeActiveAll();
    int CurrentIndex() const { return _currentActivatedIndex; }

private:
    void SetEntry(int index, bool active);

    int _currentActivatedIndex = -1;
};
