#pragma once
#include "platform/engine/CloneMap.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "ui/UIPopup.h"

// On a popup's dimmed background: a tap on it hides the popup through the popup's own Hide.
class Dim : public engine::Component {
public:
    Dim() = default;
    TIBBELOT_CLONEABLE(Dim)
    Dim(const Dim& other) : Component(other), uiPopup(other.uiPopup) {}

    engine::Ref<UIPopup> uiPopup;

    void Start() override;
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(uiPopup); }

private:
    bool _wired = false;
};
