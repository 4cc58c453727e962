#pragma once

namespace tutorial {
// Adds the tutorial to the in-game managers.
void Register();
}  // namespace tutorial
