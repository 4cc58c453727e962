#include "platform/engine/ComponentType.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "platform/engine/Component.h"

namespace engine {

int ComponentType::IdOf(const std::type_info& type) {
    static std::mutex mutex;
    static std::unordered_map<std::type_index, int> ids;
    std::lock_guard lock(mutex);
    return ids.try_emplace(std::type_index(type), static_cast<int>(ids.size())).first->second;
}

std::atomic<std::int8_t>& ComponentType::Entry(int concrete, int wanted) {
    // Zero (Unknown) until a lookup decides it; only the rows of types in use are ever touched.
    static std::atomic<std::int8_t> table[MaxTypes * MaxTypes];
    return table[concrete * MaxTypes + wanted];
}

int ComponentType::ConcreteId(const Component* c) {
    int id = c->typeId_.load(std::memory_order_relaxed);
    if (id < 0) {
        id = IdOf(typeid(*c));
        c->typeId_.store(id, std::memory_order_relaxed);
    }
    return id;
}

}  // namespace engine
