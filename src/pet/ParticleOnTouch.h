#pragma once
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

// Plays a pooled particle burst at its own place, sized by the pet's scale.
class ParticleOnTouch : public engine::Component {
public:
    TIBBELOT_CLONEABLE(ParticleOnTouch)
    ParticleOnTouch() = default;

    std::string particleName;
    glm::vec3 particleOffset{0.f};
    bool preventMultipleParticles = true;
    float overlapPercentage = 0.f;
    bool isParticlePlaying = false;
    // Off: taps play nothing (the pet sparkles only in the main room).
    bool isEnabled = true;

    void PlayParticle(std::optional<glm::vec3> forceLocalScale = std::nullopt);

private:
    engine::Task<> ReturnLater(engine::Ref<engine::GameObject> burst, float duration);
};
