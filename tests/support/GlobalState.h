#pragma once

namespace testing_support {

// Puts every piece of process-wide state the program links back to its value at program start:
// each registers its own reset where it is defined (engine::StaticState). TestEngine calls it when
// it starts and ends, so a test leaves nothing behind for the next.
void ResetGlobalState();

}  // namespace testing_support
