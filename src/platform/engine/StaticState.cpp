#include "platform/engine/StaticState.h"

#include <stdexcept>
#include <utility>

namespace engine {

namespace {
struct Entry {
    std::string name;
    StaticState::Reset reset;
};

// Built on first use, so registrations from static initialisers in any file find it ready.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}
}  // namespace

bool StaticState::Register(const char* name, Reset reset) {
    for (const Entry& entry : Entries())
        if (entry.name == name) throw std::logic_error(std::string("static state registered twice: ") + name);
    Entries().push_back(Entry{name, reset});
    return true;
}

void StaticState::ResetAll() {
    for (const Entry& entry : Entries()) entry.reset();
}

std::vector<std::string> StaticState::Names() {
    std::vector<std::string> names;
    names.reserve(Entries().size());
    for (const Entry& entry : Entries()) names.push_back(entry.name);
    return names;
}

}  // namespace engine
