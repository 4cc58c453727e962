#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"

// One falling drop of the shower: it falls at its own speed, fades out over its last fadeTime seconds
// and is gone after lifespan seconds.
class WaterObject : public engine::Component {
public:
    WaterObject() = default;
    TIBBELOT_CLONEABLE(WaterObject)

    float lifespan = 0.55f;
    float fadeTime = 0.25f;
    engine::Fresh<float> remainingTime = 0.f;
    float initFallSpeed = 1200.f;
    float fallSpeed = 1200.f;  // world units per second
    engine::Ref<engine::Image> objectImage;

    void Start() override;
    void Update() override;
};
