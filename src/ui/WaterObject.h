#pragma once
#include "platform/engine/CloneMap.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"

// One falling drop of the shower: it falls at its own speed, fades out over its last fadeTime seconds
// and is gone after lifespan seconds.
class WaterObject : public engine::Component {
public:
    WaterObject() = default;
    TIBBELOT_CLONEABLE(WaterObject)
    WaterObject(const WaterObject& other)
        : Component(other),
          lifespan(other.lifespan),
          fadeTime(other.fadeTime),
          initFallSpeed(other.initFallSpeed),
          fallSpeed(other.fallSpeed),
          objectImage(other.objectImage) {}

    float lifespan = 0.55f;
    float fadeTime = 0.25f;
    float remainingTime = 0.f;
    float initFallSpeed = 1200.f;
    float fallSpeed = 1200.f;  // world units per second
    engine::Ref<engine::Image> objectImage;

    void Start() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(objectImage); }
};
