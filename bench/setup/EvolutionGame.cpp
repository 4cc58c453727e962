// Writes a data folder whose pet is ready to evolve, through the game's own save code, for the windowed
// replay measurement of replays/evolution.json:
//   tibbelot_evolution_game DIR PASSWORD
// The game is then started with TIBBELOT_SAVE_PASSWORD=PASSWORD.
#include <filesystem>
#include <iostream>

#include "support/ReadyToEvolve.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: tibbelot_evolution_game DIR PASSWORD\n";
        return 2;
    }
    std::filesystem::create_directories(argv[1]);
    if (!testing_support::PrepareAGameReadyToEvolve(argv[1], argv[2])) {
        std::cerr << "tibbelot_evolution_game: the records did not load\n";
        return 1;
    }
    return 0;
}
