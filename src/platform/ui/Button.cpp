#include "platform/ui/Button.h"

#include "platform/engine/CloneMap.h"

namespace engine {

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick_.Invoke();
}

void Button::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    map.Remap(onClick_);
}

}  // namespace engine
