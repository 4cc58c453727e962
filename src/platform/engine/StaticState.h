#pragma once
#include <string>
#include <vector>

namespace engine {

// Process-wide state (a static flag, a registry, a current client) outlives every scene and engine.
// Each piece registers how to put itself back to its start value, in the file that defines it:
//
//     namespace {
//     [[maybe_unused]] const bool kReset = engine::StaticState::Register("Owner::flag", [] { ... });
//     }
//
// The registration sits in the same object file as the definition, so whatever program links the
// state links its reset too, although the layers are static libraries that leave out objects
// nothing refers to. A definition in a header (an inline static) has no object file of its own: such
// state is defined in its .cpp instead, next to its registration.
class StaticState {
public:
    using Reset = void (*)();
    // Returns true, for use in a static initialiser. A name registered twice throws
    // std::logic_error: two files would claim one piece of state.
    static bool Register(const char* name, Reset reset);
    // Runs every registered reset, in the order they registered. Resets must not depend on one
    // another's order (the order of static initialisers across files is not fixed).
    static void ResetAll();
    // The registered names, in registration order.
    static std::vector<std::string> Names();
};

}  // namespace engine
