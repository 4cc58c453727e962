#pragma once

namespace services {
// Adds the platform services' boot steps and registers the cloud data store.
void Register();
}  // namespace services
