/*
 * Holds the one shared evolution view state as a reactive property, created on first use and
 * replaced whole by a reset.
 */
#include "core/EvolutionViewState.h"
#include "platform/engine/StaticState.h"

namespace {
std::unique_ptr<engine::rx::ReactiveProperty<EvolutionViewStatus::StatePtr>>& Slot() {
    static auto slot = std::make_unique<engine::rx::ReactiveProperty<EvolutionViewStatus::StatePtr>>();
    return slot;
}
[[maybe_unused]] const bool kReset =
    engine::StaticState::Register("EvolutionViewStatus", &EvolutionViewStatus::ResetForTests);
}  // namespace

engine::rx::ReactiveProperty<EvolutionViewStatus::StatePtr>& EvolutionViewStatus::Current() {
    return *Slot();
}
// Destroys the old property, so references taken earlier from Current() must not be used
// afterwards.
void EvolutionViewStatus::ResetForTests() {
    Slot() = std::make_unique<engine::rx::ReactiveProperty<StatePtr>>();
}
