#pragma once

namespace services {
// Registers the platform services with the core's seams.
void RegisterSeams();
}  // namespace services
