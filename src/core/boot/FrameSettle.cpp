/*
 * Keeps the waits in one registry, built on first use, and runs them one after another within the
 * call, so a slow wait holds back the frame.
 */
#include "core/boot/FrameSettle.h"
#include "platform/engine/StaticState.h"

namespace core {

FrameSettleRegistry& FrameSettles() {
    static FrameSettleRegistry registry("the settles before a counted frame");
    return registry;
}

namespace {
[[maybe_unused]] const bool kReset =
    engine::StaticState::Register("core::FrameSettles", [] { FrameSettles().Clear(); });
}  // namespace

void SettleBeforeCountedFrame(const CountedFrame& frame) {
    for (const auto& entry : FrameSettles().Entries()) entry.action(frame);
}

}  // namespace core
