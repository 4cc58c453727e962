#pragma once
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/world/Camera.h"

// Puts its canvas on the scene's main camera, in a sorting layer and order of its own.
class FindMainCamera : public engine::Component {
public:
    enum class layers { Default = 0, UI = 1 };

    FindMainCamera() = default;
    TIBBELOT_CLONEABLE(FindMainCamera)

    layers SortingLayer = layers::Default;
    int OrderInLayer = 0;

    static std::string_view LayerName(layers layer) { return layer == layers::UI ? "UI" : "Default"; }
    // The camera the canvas was given (none when the scene had no main camera).
    engine::Camera* WorldCamera() const { return _worldCamera.Get(); }
    std::string_view SortingLayerName() const { return LayerName(SortingLayer); }

    void Awake() override;

private:
    engine::Fresh<engine::Ref<engine::Camera>> _worldCamera;
};
