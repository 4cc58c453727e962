#pragma once

namespace testing_support {

// Puts every process-wide registry and flag back to its state at program start: registered services
// and the Null objects' reports, boot steps, in-game managers, scenes and their contributions, the
// game manager's switches, the save manager's flags, the log switch. TestEngine calls it when it
// starts and ends, so a test leaves nothing behind for the next.
void ResetGlobalState();

// A layer above core adds the reset of its own process-wide state here, from a file of its tests
// (the harness links core only). Returns true, for use in a static initialiser.
bool AddGlobalReset(void (*reset)());

}  // namespace testing_support
