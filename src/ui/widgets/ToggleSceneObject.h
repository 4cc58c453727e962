#pragma once
#include "platform/engine/CloneMap.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

// Shows one object and hides another as a toggle's value changes (or only the one, in single mode).
class ToggleSceneObject : public engine::Component {
public:
    ToggleSceneObject() = default;
    TIBBELOT_CLONEABLE(ToggleSceneObject)
    ToggleSceneObject(const ToggleSceneObject& other) = default;

    engine::Ref<engine::GameObject> activeObject;
    engine::Ref<engine::GameObject> inactiveObject;
    bool singleMode = false;

    void ToggleActive();
    void SetActive(bool active);
    void SetActive_R(bool inactive) { SetActive(!inactive); }

    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(activeObject);
        map.Remap(inactiveObject);
    }
};
