#pragma once
#include "core/boot/Config.h"
#include "platform/engine/Component.h"

// Holds the development configuration on the start scene's GameManager object.
class DevFeature : public engine::Component {
public:
    TIBBELOT_CLONEABLE(DevFeature)
    DevFeature() = default;
    explicit DevFeature(Config c) : config(c) {}
    Config config;
};
