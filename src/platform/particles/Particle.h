#pragma once
#include <glm/glm.hpp>

#include "platform/engine/Color.h"

namespace engine {

// One live particle, in the space its system simulates in (world units, or screen pixels for a UI
// system on an overlay canvas).
struct Particle {
    glm::vec3 position{0.f};      // where it is drawn
    glm::vec3 freePosition{0.f};  // where speed and gravity alone would have taken it
    glm::vec3 velocity{0.f};
    float age = 0.f;
    float lifetime = 1.f;
    float size = 1.f;
    Color color;
};

// count particles at time seconds into each cycle of the system, repeated cycles times interval apart.
struct ParticleBurst {
    float time = 0.f;
    int count = 1;
    int cycles = 1;
    float interval = 0.01f;
};

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

// Where particles start and which way they fly, in the emitter's own space.
enum class ParticleShape {
    Sphere,  // any direction
    Circle,  // directions in the local XY plane (flat bursts on a canvas)
    Cone,    // around local +Z within the shape angle
};

}  // namespace engine
