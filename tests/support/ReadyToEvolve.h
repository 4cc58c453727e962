#pragma once
#include <filesystem>

namespace testing_support {

// Writes into dataDir, through the game's own save code, a game some days old: the first run is done,
// the pet has just earned what its first evolution needs, and it has been left alone a while, so that
// its care earns the experience of a second one. The password is the save password the program must
// be given too (TIBBELOT_SAVE_PASSWORD). False when the records could not be loaded.
bool PrepareAGameReadyToEvolve(const std::filesystem::path& dataDir, const char* password);

}  // namespace testing_support
