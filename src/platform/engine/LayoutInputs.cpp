#include "platform/engine/LayoutInputs.h"

#include "platform/engine/StaticState.h"

namespace engine {

std::atomic<std::uint64_t> LayoutInputs::generation_{1};

namespace {
// A fresh start lays everything out at its first layout phase.
[[maybe_unused]] const bool kLayoutInputsReset =
    StaticState::Register("engine::LayoutInputs", [] { LayoutInputs::Changed(); });
}  // namespace

}  // namespace engine
