/*
 * Keeps templates in a static list and turns them into queues of inactive copies when the service
 * wakes. A copy leaves its queue in GetParticle and must come back through ReturnParticle, or the
 * pool stays one short. Names are the only link between templates, queues and callers.
 */
#include "pet/ParticlePool.h"

#include "core/Logger.h"
#include "platform/engine/GameObject.h"

namespace {
// Created on first use and separate from the service, so templates can be registered before it
// exists.
std::vector<ParticlePool::Entry>& Registered() {
    static std::vector<ParticlePool::Entry> entries;
    return entries;
}
}  // namespace

void ParticlePool::RegisterTemplate(Entry entry) {
    for (const Entry& e : Registered())
        if (e.name == entry.name) {
            CustomLogger::Logger::LogError("The particle pool \"" + entry.name +
                                           "\" is defined twice; the second is ignored");
            return;
        }
    Registered().push_back(entry);
    // Instance() is asked for only when a service exists; otherwise Awake builds this pool later
    // from the list.
    if (HasInstance())
        if (ParticlePool* pool = Instance()) pool->BuildPool(entry);
}

const std::vector<ParticlePool::Entry>& ParticlePool::Templates() {
    return Registered();
}
void ParticlePool::ClearTemplates() {
    Registered().clear();
}

void ParticlePool::Awake() {
    Singleton::Awake();
    // The base Awake may have destroyed this object, in which case no copies are made for it.
    if (GetGameObject()->IsDestroyed()) return;
    for (const Entry& entry : Registered()) BuildPool(entry);
}

void ParticlePool::BuildPool(const Entry& entry) {
    // Guards the instance's own map, apart from the check on the static list.
    if (particlePools.count(entry.name)) {
        CustomLogger::Logger::LogError(
            "The particle pool \"" + entry.name + "\" is defined twice; the second is ignored", this);
        return;
    }
    particleTemplates.push_back(entry);
    auto& queue = particlePools[entry.name];
    // An entry without a maker still gets a queue, but an empty one, so its name is known and
    // GetParticle returns null.
    for (int i = 0; i < entry.poolSize && entry.makeTemplateCopy; ++i) {
        engine::GameObject* copy = entry.makeTemplateCopy(GetGameObject());
        if (!copy) continue;
        copy->SetActive(false);
        queue.emplace_back(copy);
    }
}

engine::GameObject* ParticlePool::GetParticle(const std::string& particleName) {
    auto it = particlePools.find(particleName);
    if (it == particlePools.end()) return nullptr;
    auto& queue = it->second;
    // Takes the oldest copy first. With a pool of 3, a fourth request before any return gets null.
    while (!queue.empty()) {
        engine::GameObject* obj = queue.front().Get();
        queue.pop_front();
        // A copy destroyed with a scene it was lent to is gone for good.
        if (!obj || obj->IsDestroyed()) continue;
        obj->SetActive(true);
        return obj;
    }
    return nullptr;
}

void ParticlePool::ReturnParticle(const std::string& particleName, engine::GameObject* particleInstance) {
    if (!particleInstance) return;
    auto it = particlePools.find(particleName);
    if (it == particlePools.end()) return;
    // A copy queued twice could be lent to two users at once.
    for (const auto& queued : it->second)
        if (queued.Get() == particleInstance) return;  // already back
    particleInstance->SetActive(false);
    // Moved back under the service, so the copy no longer hangs on the object it was lent to.
    particleInstance->SetParent(GetGameObject(), false);
    it->second.emplace_back(particleInstance);
}

size_t ParticlePool::Available(const std::string& particleName) const {
    auto it = particlePools.find(particleName);
    // Counts queue entries as they stand, including copies destroyed while waiting.
    return it == particlePools.end() ? 0 : it->second.size();
}
