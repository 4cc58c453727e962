#pragma once
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "platform/engine/Ref.h"

// Named pools of ready-made effect objects. The pools are built once, when the service is created,
// from the registered templates; they never grow.
class ParticlePool : public Singleton<ParticlePool> {
public:
    static constexpr std::string_view TypeName = "ParticlePool";

    // One pool: its name, how to make one inactive copy under a parent, and how many copies.
    struct Entry {
        std::string name;
        std::function<engine::GameObject*(engine::GameObject* parent)> makeTemplateCopy;
        int poolSize = 1;
    };

    // The templates every pool service starts with; a layer adds its own before first use. An entry
    // added while the service exists gets its pool at once. A repeated name is an error and is left out.
    static void RegisterTemplate(Entry entry);
    static const std::vector<Entry>& Templates();
    // Forgets the registered templates (tests).
    static void ClearTemplates();

    // The first queued object, activated; none for a name without a pool or an empty queue.
    engine::GameObject* GetParticle(const std::string& particleName);
    // Ignored for none or a name without a pool; else deactivated, placed under the service, queued.
    void ReturnParticle(const std::string& particleName, engine::GameObject* particleInstance);
    size_t Available(const std::string& particleName) const;

    void Awake() override;

private:
    void BuildPool(const Entry& entry);

    std::vector<Entry> particleTemplates;
    std::map<std::string, std::deque<engine::Ref<engine::GameObject>>> particlePools;
};
