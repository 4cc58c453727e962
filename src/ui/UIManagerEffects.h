#pragma once

namespace ui {

// Registers the money effect's and the poop-clear burst's ready-made objects with the particle pools.
void RegisterEffectParticles();

}  // namespace ui
