#pragma once

namespace progression {
// Adds the progression's managers.
void Register();
}  // namespace progression
