/*
 * Simulates particles on the CPU and keeps a list of the enabled systems. Update passes the frame
 * time to Step, which ages and moves the live particles, then emits new ones through EmitOver and
 * Emit, and last reports those that reached the attractor. playing_ says the system is running and
 * emitting_ that its cycle still produces particles; a one-shot system clears emitting_ at its end
 * and playing_ once it is empty. time_, emittedByRate_ and cycleFresh_ together describe the
 * position in the cycle and must change together, as in Restart and SetTime.
 */
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {

// Raw pointers without ownership: OnDisable and the destructor must take a system out before it
// goes away.
std::vector<ParticleSystem*>& Registry() {
    static std::vector<ParticleSystem*> all;
    return all;
}

// A frame longer than this many cycles of a looping system only emits for the last of them.
constexpr int kMaxCyclesPerStep = 8;

}  // namespace

ParticleSystem::ParticleSystem() = default;

// Turns off play on awake, so the system needs a call to Play. The attractor and particles already
// alive are left as they are.
void ParticleSystem::Apply(const ParticleLook& look) {
    SetPlayOnAwake(false);
    SetLooping(look.looping);
    SetDuration(look.duration);
    SetStartLifetime(look.lifetime.x, look.lifetime.y);
    SetStartSpeed(look.speed.x, look.speed.y);
    SetStartSize(look.size.x, look.size.y);
    SetRateOverTime(look.rateOverTime);
    SetBursts(look.bursts);
    SetShape(ParticleShape::Sphere);
    SetShapeRadius(look.shapeRadius);
    SetGravity(look.gravity);
    SetStartColor(look.startColor);
    SetSprite(look.sprite);
}

ParticleSystem::~ParticleSystem() {
    if (registered_) std::erase(Registry(), this);
}

// This is the live list: enabling, disabling or destroying a system while looping over it
// invalidates the loop.
const std::vector<ParticleSystem*>& ParticleSystem::Enabled() {
    return Registry();
}

void ParticleSystem::OnEnable() {
    if (!registered_) {
        registered_ = true;
        Registry().push_back(this);
    }
    if (playOnAwake_) {
        // Both flags are cleared because Play skips a system that is already playing and emitting;
        // this way each enabling starts a new cycle with no old particles.
        particles_.clear();
        playing_ = emitting_ = false;
        Play(false);
    }
}

void ParticleSystem::OnDisable() {
    if (!registered_) return;
    registered_ = false;
    std::erase(Registry(), this);
}

void ParticleSystem::Update() {
    Step(Time::deltaTime());
}

void ParticleSystem::SetStartLifetime(float min, float max) {
    // A particle always lives a little, so it is drawn at least once.
    startLifetime_ = {std::max(min, 1e-3f), std::max(max, 1e-3f)};
}

// Step divides by 1 minus this value, so it has to stay below 1.
void ParticleSystem::SetAttractorStart(float fraction) {
    attractorStart_ = std::clamp(fraction, 0.f, 0.999f);
}

// Target and point exclude each other. Clearing the point also means that particles fly free, not
// to an old place, once the target yields null.
void ParticleSystem::SetAttractorTarget(Transform* target) {
    attractorTarget_.Reset(target);
    attractorPoint_.reset();
}

void ParticleSystem::SetAttractorPoint(const glm::vec3& point) {
    attractorTarget_.Reset();
    attractorPoint_ = point;
}

void ParticleSystem::ClearAttractor() {
    attractorTarget_.Reset();
    attractorPoint_.reset();
}

std::vector<ParticleSystem*> ParticleSystem::Systems(bool withChildren) {
    if (!withChildren || !GetGameObject()) return {this};
    auto all = GetGameObject()->GetComponentsInChildren<ParticleSystem>();
    // The system itself is acted on even when the search does not return it.
    if (std::find(all.begin(), all.end(), this) == all.end()) all.insert(all.begin(), this);
    return all;
}

void ParticleSystem::Restart() {
    time_ = 0;
    emittedByRate_ = 0;
    cycleFresh_ = true;
}

// Systems still emitting keep their place in the cycle. One whose emission has ended starts over,
// and its remaining particles live on beside the new ones.
void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* s : Systems(withChildren)) {
        if (s->playing_ && s->emitting_) continue;
        // A finished or stopped system starts its cycle again.
        s->Restart();
        s->playing_ = s->emitting_ = true;
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* s : Systems(withChildren)) {
        s->playing_ = s->emitting_ = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) s->particles_.clear();
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* s : Systems(withChildren)) s->particles_.clear();
}

// Moves the cycle without simulating: what the rate would have emitted before t is counted as done
// and no particles appear for it.
void ParticleSystem::SetTime(float t) {
    time_ = std::clamp(static_cast<double>(t), 0.0, static_cast<double>(duration_));
    const double rate = rateOverTime_ + rateOverLifetime_ / duration_;
    emittedByRate_ = static_cast<int>(std::floor(rate * time_ + 1e-4));
    // Bursts at the new time itself are still due.
    cycleFresh_ = true;
    if (time_ > 0) {
        // Count bursts before t as fired by treating the window as starting just below t.
        cycleFresh_ = false;
        time_ = std::nextafter(time_, 0.0);
    }
}

// The generator is made on first need and seeded from the instance ID, so the same ID gives the
// same sequence. An empty or reversed range returns min and draws nothing.
float ParticleSystem::Random(float min, float max) {
    if (max <= min) return min;
    if (!rng_) rng_.emplace(static_cast<unsigned>(GetInstanceID()) * 2654435761u + 1u);
    return std::uniform_real_distribution<float>(min, max)(*rng_);
}

std::optional<glm::vec3> ParticleSystem::AttractorPosition() const {
    if (Transform* t = attractorTarget_.Get()) {
        // The rect as the last layout placed it (no sync here: this runs for every step).
        if (auto* rt = dynamic_cast<RectTransform*>(t))
            return rt->TransformPoint(glm::vec3(rt->Rect().Center(), 0.f));
        return t->Position();
    }
    return attractorPoint_;
}

// Adds up to count particles at the transform's present place, dropping those beyond
// maxParticles_. The scale applies to offset, speed and size but not to lifetime.
void ParticleSystem::Emit(int count, float scale) {
    const Transform* t = GetTransform();
    const glm::vec3 origin = t ? t->Position() : glm::vec3(0.f);
    const glm::quat rotation = t ? t->Rotation() : glm::quat(1.f, 0.f, 0.f, 0.f);
    constexpr float kTau = 6.28318530718f;
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles_; ++i) {
        glm::vec3 dir(0.f, 0.f, 1.f);
        glm::vec3 offset(0.f);
        const float phi = Random(0.f, kTau);
        switch (shape_) {
            case ParticleShape::Sphere: {
                // An even z with an even angle spreads directions evenly over the sphere; max
                // guards the root against rounding below zero.
                const float z = Random(-1.f, 1.f);
                const float r = std::sqrt(std::max(0.f, 1.f - z * z));
                dir = {r * std::cos(phi), r * std::sin(phi), z};
                offset = dir * shapeRadius_ * Random(0.f, 1.f);
                break;
            }
            case ParticleShape::Circle:
                dir = {std::cos(phi), std::sin(phi), 0.f};
                offset = dir * shapeRadius_ * Random(0.f, 1.f);
                break;
            case ParticleShape::Cone: {
                const float a = glm::radians(Random(0.f, std::clamp(shapeAngle_, 0.f, 90.f)));
                dir = {std::sin(a) * std::cos(phi), std::sin(a) * std::sin(phi), std::cos(a)};
                // The root spreads starting points evenly over the disc; without it they would
                // crowd at the centre. Sharing phi with the direction makes particles lean
                // outwards.
                const float r = shapeRadius_ * std::sqrt(Random(0.f, 1.f));
                offset = {r * std::cos(phi), r * std::sin(phi), 0.f};
                break;
            }
        }
        Particle p;
        p.position = p.freePosition = origin + rotation * (offset * scale);
        p.velocity = rotation * dir * (Random(startSpeed_.x, startSpeed_.y) * scale);
        p.lifetime = Random(startLifetime_.x, startLifetime_.y);
        p.size = Random(startSize_.x, startSize_.y) * scale;
        p.color = startColor_;
        particles_.push_back(p);
    }
}

// Emits what falls due between two times of the same cycle. The start is excluded except in a
// fresh cycle, so a burst on the border of two frames fires once: with bursts at 0, 0.5 and 1, the
// window from 0.4 to 0.5 fires the second and the next window does not.
void ParticleSystem::EmitOver(double from, double to, bool inclusiveStart, float scale) {
    const double rate = rateOverTime_ + rateOverLifetime_ / duration_;
    // Counting from the cycle's start keeps the number exact whatever the frame times.
    const int due = static_cast<int>(std::floor(rate * to + 1e-4));
    if (due > emittedByRate_) {
        Emit(due - emittedByRate_, scale);
        emittedByRate_ = due;
    }
    for (const ParticleBurst& b : bursts_) {
        for (int c = 0; c < std::max(b.cycles, 1); ++c) {
            const double at = b.time + c * static_cast<double>(b.interval);
            if (at > duration_) break;
            if ((at > from || (inclusiveStart && at >= from)) && at <= to) Emit(b.count, scale);
        }
    }
}

void ParticleSystem::Step(float deltaTime) {
    if (!IsAlive()) return;
    const float dt = std::max(deltaTime, 0.f);
    const Transform* t = GetTransform();
    // Only the x scale counts, so a system is taken to be scaled evenly; abs keeps mirrored ones
    // positive.
    const float scale = t ? std::abs(t->LossyScale().x) : 1.f;

    int arrived = 0;
    const std::optional<glm::vec3> target = AttractorPosition();
    const glm::vec3 g = gravity_ * scale;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            if (target) ++arrived;
            // The last particle fills the gap and i stays put, so that one is processed next.
            // Order in the list is not kept.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += g * dt;
        p.freePosition += p.velocity * dt;
        p.position = p.freePosition;
        if (target) {
            const float life = p.age / p.lifetime;
            // With a start of 0.5, a particle at 0.75 of its life has k 0.5 and is drawn a quarter
            // of the way to the target. Velocity acts on freePosition only, so the pull never
            // feeds back into the motion.
            const float k = std::clamp((life - attractorStart_) / (1.f - attractorStart_), 0.f, 1.f);
            // Easing in: the pull grows until the particle lands on the target as its life ends.
            p.position = glm::mix(p.freePosition, *target, k * k);
        }
        ++i;
    }

    // Emission follows the ageing, so dead particles have made room and new ones are first drawn
    // where they start.
    if (emitting_) {
        double remaining = dt;
        for (int cycle = 0; cycle < kMaxCyclesPerStep; ++cycle) {
            const double end = time_ + remaining;
            if (end < duration_) {
                EmitOver(time_, end, cycleFresh_, scale);
                cycleFresh_ = false;
                time_ = end;
                break;
            }
            // The step reaches the cycle's end, so the rest is carried over: with duration 1, time
            // 0.9 and a step of 0.3, this emits up to 1 and the next round covers 0 to 0.2.
            EmitOver(time_, duration_, cycleFresh_, scale);
            cycleFresh_ = false;
            remaining = end - duration_;
            if (!looping_) {
                time_ = duration_;
                emitting_ = false;
                break;
            }
            Restart();
            if (remaining <= 0) break;
        }
    }
    // A finished cycle of a one-shot system plays on until its last particle has gone.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;

    // Listeners run last, when the particle list is no longer being walked, so they may play, stop
    // or clear the system. One may also destroy it, hence the check after each call.
    for (int i = 0; i < arrived; ++i) {
        try {
            onParticleArrived.Invoke();
        } catch (const std::exception& e) {
            Engine::ReportException(e, this);
        }
        if (IsDestroyed()) return;
    }
}

}  // namespace engine
