#pragma once

namespace pet {
// Registers the pet and home services with the core's seams.
void RegisterSeams();
}  // namespace pet
