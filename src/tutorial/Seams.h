#pragma once

namespace tutorial {
// Registers the tutorial service with the core's seams.
void RegisterSeams();
}  // namespace tutorial
