#pragma once
#include "app/CommandLine.h"

namespace app {

// Registers the scenes and every layer's services with the core.
void RegisterGame();

// Runs the game with parsed options; returns the process exit code (2 for bad input).
int RunGame(const Options& options);

}  // namespace app
