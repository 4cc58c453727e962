#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "ui/UIPopup.h"

// On a popup's dimmed background: a tap on it hides the popup through the popup's own Hide.
class Dim : public engine::Component {
public:
    Dim() = default;
    TIBBELOT_CLONEABLE(Dim)

    engine::Ref<UIPopup> uiPopup;

    void Start() override;

private:
    engine::Fresh<bool> _wired = false;
};
