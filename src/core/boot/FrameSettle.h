#pragma once
#include <functional>

#include "core/OrderedRegistry.h"

namespace core {

// The frame about to run in a loop whose frames are counted (a headless run).
struct CountedFrame {
    long index = 0;
    double seconds = 0.0;  // the frame's own length
};

// Background work a counted frame waits for before it runs: such frames go as fast as they can, so
// what the work brings must arrive after the same number of frames whatever the machine's speed. Each
// owner adds its own wait from its layer's Register(); the frame loop runs them in the order of their keys.
using FrameSettleRegistry = OrderedRegistry<std::function<void(const CountedFrame&)>>;
FrameSettleRegistry& FrameSettles();

// Runs every wait for the frame about to run.
void SettleBeforeCountedFrame(const CountedFrame& frame);

}  // namespace core
