#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

// Shows one object and hides another as a toggle's value changes (or only the one, in single mode).
class ToggleSceneObject : public engine::Component {
public:
    ToggleSceneObject() = default;
    TIBBELOT_CLONEABLE(ToggleSceneObject)

    engine::Ref<engine::GameObject> activeObject;
    engine::Ref<engine::GameObject> inactiveObject;
    bool singleMode = false;

    void ToggleActive();
    void SetActive(bool active);
    void SetActive_R(bool inactive) { SetActive(!inactive); }
};
