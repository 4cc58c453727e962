#pragma once
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "platform/particles/Particle.h"

namespace engine {

// Emits particles in game time: a rate over time and over the cycle, and bursts, for `duration`
// seconds per cycle (again and again when looping). Particles live `startLifetime` seconds, start at
// `startSpeed` in the shape's directions, fall with `gravity`, and are drawn as small sprites of
// `startSize`. Sizes, speeds, radius and gravity scale with the emitter's scale, so a system under a
// canvas grows with the canvas. A system on a RectTransform under an overlay canvas is a UI system:
// it simulates in screen pixels and is drawn over the UI.
//
// An attractor (a transform, or a fixed point) pulls every particle to it over the later part of its
// life; a particle reaches it exactly as its life ends and is then counted as arrived
// (`onParticleArrived`). A RectTransform target is pulled to its rect's centre.
//
// isPlaying is true from Play until Stop, or, for a system that is not looping, until its cycle is over
// and its last particle has gone.
// The settings an effect's emitter is made of, so each effect reads as its numbers. The emitter waits
// to be played and emits in a sphere.
struct ParticleLook {
    float duration = 1.f;
    bool looping = false;
    glm::vec2 lifetime{1.f};  // min, max
    glm::vec2 speed{0.f};
    glm::vec2 size{1.f};
    float rateOverTime = 0.f;
    std::vector<ParticleBurst> bursts{};
    float shapeRadius = 1.f;
    glm::vec3 gravity{0.f};
    engine::Color startColor = engine::Color::White();
    std::shared_ptr<engine::Sprite> sprite{};
};

class ParticleSystem : public Component {
public:
    TIBBELOT_CLONEABLE(ParticleSystem)
    ParticleSystem();
    ~ParticleSystem() override;

    // Playback; withChildren also drives the systems on descendants.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Moves playback to t seconds into the cycle; emission before t is treated as done.
    void SetTime(float t);
    float GetTime() const { return static_cast<float>(time_); }
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return emitting_; }
    // Playing, or particles still alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }

    // Takes every setting of the look.
    void Apply(const ParticleLook& look);

    // Main settings.
    float Duration() const { return duration_; }
    void SetDuration(float seconds) { duration_ = seconds > 0.01f ? seconds : 0.01f; }
    bool Looping() const { return looping_; }
    void SetLooping(bool v) { looping_ = v; }
    bool PlayOnAwake() const { return playOnAwake_; }  // play whenever the system is enabled
    void SetPlayOnAwake(bool v) { playOnAwake_ = v; }
    // Each start value is drawn evenly between min and max (one value: a constant).
    glm::vec2 StartLifetime() const { return startLifetime_; }
    void SetStartLifetime(float seconds) { SetStartLifetime(seconds, seconds); }
    void SetStartLifetime(float min, float max);
    glm::vec2 StartSpeed() const { return startSpeed_; }
    void SetStartSpeed(float speed) { SetStartSpeed(speed, speed); }
    void SetStartSpeed(float min, float max) { startSpeed_ = {min, max}; }
    glm::vec2 StartSize() const { return startSize_; }
    void SetStartSize(float size) { SetStartSize(size, size); }
    void SetStartSize(float min, float max) { startSize_ = {min, max}; }
    const engine::Color& StartColor() const { return startColor_; }
    void SetStartColor(const engine::Color& c) { startColor_ = c; }
    const glm::vec3& Gravity() const { return gravity_; }
    void SetGravity(const glm::vec3& g) { gravity_ = g; }
    int MaxParticles() const { return maxParticles_; }
    void SetMaxParticles(int n) { maxParticles_ = n > 0 ? n : 0; }

    // Emission.
    float RateOverTime() const { return rateOverTime_; }
    void SetRateOverTime(float perSecond) { rateOverTime_ = perSecond > 0.f ? perSecond : 0.f; }
    // Particles spread evenly over each cycle (the UI bursts' "rate over lifetime").
    float RateOverLifetime() const { return rateOverLifetime_; }
    void SetRateOverLifetime(float perCycle) { rateOverLifetime_ = perCycle > 0.f ? perCycle : 0.f; }
    const std::vector<ParticleBurst>& Bursts() const { return bursts_; }
    void SetBursts(std::vector<ParticleBurst> bursts) { bursts_ = std::move(bursts); }
    void AddBurst(const ParticleBurst& b) { bursts_.push_back(b); }

    // Shape.
    ParticleShape Shape() const { return shape_; }
    void SetShape(ParticleShape s) { shape_ = s; }
    float ShapeRadius() const { return shapeRadius_; }
    void SetShapeRadius(float r) { shapeRadius_ = r > 0.f ? r : 0.f; }
    float ShapeAngle() const { return shapeAngle_; }  // degrees, for the cone
    void SetShapeAngle(float degrees) { shapeAngle_ = degrees; }

    // Look: the particle sprite (the texture); none draws soft dots.
    const std::shared_ptr<engine::Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<engine::Sprite> s) { sprite_ = std::move(s); }

    // Attractor.
    void SetAttractorTarget(Transform* target);
    void SetAttractorPoint(const glm::vec3& point);
    void ClearAttractor();
    bool HasAttractor() const { return attractorTarget_ || attractorPoint_.has_value(); }
    Transform* AttractorTarget() const { return attractorTarget_.Get(); }
    // The share of a particle's life before the pull starts (0: from birth).
    float AttractorStart() const { return attractorStart_; }
    void SetAttractorStart(float fraction);
    // Raised once for each particle that reaches the attractor.
    Fresh<Event<>> onParticleArrived;

    // Advances the simulation by deltaTime seconds (the frame loop passes the game frame time).
    void Step(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Enabled systems on active objects (the painters draw these).
    static const std::vector<ParticleSystem*>& Enabled();

private:
    std::vector<ParticleSystem*> Systems(bool withChildren);
    void Restart();
    void Emit(int count, float scale);
    void EmitOver(double from, double to, bool inclusiveStart, float scale);
    std::optional<glm::vec3> AttractorPosition() const;
    float Random(float min, float max);

    // Settings.
    float duration_ = 5.f;
    bool looping_ = true;
    bool playOnAwake_ = true;
    glm::vec2 startLifetime_{5.f};
    glm::vec2 startSpeed_{5.f};
    glm::vec2 startSize_{1.f};
    engine::Color startColor_ = engine::Color::White();
    glm::vec3 gravity_{0.f};
    int maxParticles_ = 1000;
    float rateOverTime_ = 10.f;
    float rateOverLifetime_ = 0.f;
    std::vector<ParticleBurst> bursts_;
    ParticleShape shape_ = ParticleShape::Cone;
    float shapeRadius_ = 1.f;
    float shapeAngle_ = 25.f;
    std::shared_ptr<engine::Sprite> sprite_;
    Ref<Transform> attractorTarget_;
    std::optional<glm::vec3> attractorPoint_;
    float attractorStart_ = 0.3f;

    // Playback.
    Fresh<bool> playing_ = false;
    Fresh<bool> emitting_ = false;
    Fresh<bool> cycleFresh_ = true;  // emission at exactly the cycle's start is still due
    Fresh<double> time_ = 0.0;       // seconds into the current cycle
    Fresh<int> emittedByRate_ = 0;   // in this cycle
    Fresh<std::vector<Particle>> particles_;
    // Seeded on first use from this object's identity, so every system and every copy draws its own.
    Fresh<std::optional<std::minstd_rand>> rng_;
    Fresh<bool> registered_ = false;
};

}  // namespace engine
