#pragma once
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace engine {

// A Selectable that runs onClick when a press is released over it without turning into a drag.
class Button : public Selectable, public IPointerClickHandler {
public:
    TIBBELOT_CLONEABLE(Button)
    Button() = default;

    UIEvent<>& onClick() { return onClick_; }

    void OnPointerClick(PointerEventData& e) override;
    // Clicks it from code, as a tap would (nothing happens when it is not interactable).
    void Press();

private:
    UIEvent<> onClick_;
};

}  // namespace engine
