#pragma once

namespace testing_support {

// The data tables and a new game's records loaded as the boot loads them, with the first run marked
// done, so the in-game start brings the pet.
void LoadRecordsWithFirstRunDone();

}  // namespace testing_support
