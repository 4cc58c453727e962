/*
 * Borrows a burst from the pool, places and starts it, then hands it back from a routine once it
 * has run out. isParticlePlaying links the two halves: PlayParticle sets it and ReturnLater clears
 * it.
 */
#include "pet/ParticleOnTouch.h"

#include "pet/ParticlePool.h"
#include "platform/engine/Transform.h"
#include "platform/particles/ParticleSystem.h"

void ParticleOnTouch::PlayParticle(std::optional<glm::vec3> forceLocalScale) {
    if (!isEnabled) return;
    if (preventMultipleParticles && isParticlePlaying) return;
    ParticlePool* pool = ParticlePool::Instance();
    engine::GameObject* burst = pool ? pool->GetParticle(particleName) : nullptr;
    // No pool or no free copy means no effect; the flag is still unset, so the next tap can try
    // again.
    if (!burst) return;
    isParticlePlaying = true;
    engine::Transform* self = GetTransform();
    engine::Transform* parent = self->Parent();
    // Only the parent's x scale is read, so the parent is taken to be scaled evenly. At 2 the
    // offset doubles and the burst's scale is 0.1.
    const float k = parent ? parent->LocalScale().x : 1.f;
    engine::Transform* bt = burst->GetTransform();
    bt->SetPosition(self->Position() + (self->Rotation() * particleOffset) * k);
    bt->SetLocalScale(forceLocalScale ? *forceLocalScale : glm::vec3(k * 0.05f));
    float d = 0.f;
    if (auto* ps = burst->GetComponent<engine::ParticleSystem>()) {
        ps->Play(true);
        // The last particle may be born at the end of the duration and live the longest lifetime:
        // 0.3 + 0.9 = 1.2 s for the touch hearts.
        d = ps->Duration() + ps->StartLifetime().y;
    }
    StartRoutine([this, ref = engine::Ref<engine::GameObject>(burst), d] { return ReturnLater(ref, d); });
}

engine::Task<> ParticleOnTouch::ReturnLater(engine::Ref<engine::GameObject> burst, float duration) {
    if (preventMultipleParticles) {
        // With 1.2 s and an overlap of 0.3, a new burst is allowed after 0.84 s, while this one
        // returns at 1.2 s.
        co_await engine::Seconds(duration * (1.f - overlapPercentage));
        isParticlePlaying = false;
        co_await engine::Seconds(duration * overlapPercentage);
    } else {
        co_await engine::Seconds(duration);
        isParticlePlaying = false;
    }
    if (ParticlePool* pool = ParticlePool::Instance()) pool->ReturnParticle(particleName, burst.Get());
}
