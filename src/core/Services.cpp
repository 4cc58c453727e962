/*
 * Keeps a map from interface type to a pointer it does not own, and the set of missing-service
 * messages already logged.
 */
#include "core/Services.h"

#include <map>
#include <set>
#include <string>

#include "core/Logger.h"
#include "platform/engine/StaticState.h"

namespace core {

namespace {
struct State {
    std::map<std::type_index, void*> registered;
    std::set<std::string> reported;
};
// Built on first use, so a call during another file's static initialisation still finds it ready.
State& S() {
    static State s;
    return s;
}
[[maybe_unused]] const bool kReset = engine::StaticState::Register("core::Services", &Services::Clear);
}  // namespace

void* Services::Find(std::type_index type) {
    auto& registered = S().registered;
    auto it = registered.find(type);
    return it == registered.end() ? nullptr : it->second;
}

// Register has already converted impl to I*, which makes the cast back in Get valid. Null erases
// the entry, so Get falls back to I::Null().
void Services::Set(std::type_index type, void* impl) {
    if (impl)
        S().registered[type] = impl;
    else
        S().registered.erase(type);
}

void Services::Remove(std::type_index type, void* impl) {
    auto& registered = S().registered;
    auto it = registered.find(type);
    if (it != registered.end() && (!impl || it->second == impl)) registered.erase(it);
}

void Services::Clear() {
    S().registered.clear();
    S().reported.clear();
}

void Services::LogMissing(std::string_view interfaceName, std::string_view operation) {
    std::string key = std::string(interfaceName) + "::" + std::string(operation);
    // A key already in the set was logged before; Clear lets it be logged again.
    if (!S().reported.insert(key).second) return;
    CustomLogger::Logger::LogWarning("service not registered: " + key + " does nothing");
}

}  // namespace core
