#include "core/boot/FrameSettle.h"

namespace core {

FrameSettleRegistry& FrameSettles() {
    static FrameSettleRegistry registry("the settles before a counted frame");
    return registry;
}

void SettleBeforeCountedFrame(const CountedFrame& frame) {
    for (const auto& entry : FrameSettles().Entries()) entry.action(frame);
}

}  // namespace core
