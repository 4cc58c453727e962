#pragma once

namespace progression {
// Registers the progression services with the core's seams.
void RegisterSeams();
}  // namespace progression
