#pragma once

namespace pet {
// Adds the pet's and the home's managers and their part of the in-game scene.
void Register();
}  // namespace pet
