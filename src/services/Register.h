#pragma once

namespace services {
// Adds the platform services' boot steps and registers the cloud data store and this layer's popups.
void Register();
}  // namespace services
