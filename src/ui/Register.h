#pragma once

namespace ui {
// Adds the main UI's boot step and manager, and registers it as the core's main UI service.
void Register();
}  // namespace ui
