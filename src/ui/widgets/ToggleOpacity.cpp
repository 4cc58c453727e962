/*
 * Rewrites only the alpha of the target's current colour, from two configurable values.
 */
#include "ui/widgets/ToggleOpacity.h"

void ToggleOpacity::SetOpacity(bool active) {
    engine::Graphic* graphic = target.Get();
    if (!graphic) return;
    engine::Color c = graphic->GetColor();
    c.a = active ? activeOpacity : inactiveOpacity;
    graphic->SetColor(c);
}
