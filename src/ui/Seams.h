#pragma once

namespace ui {
// Registers the main UI's services with the core's seams.
void RegisterSeams();
}  // namespace ui
