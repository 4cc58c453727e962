#pragma once
#include "platform/engine/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace engine {

class Graphic;
class ToggleGroup;

// An on/off switch: a click flips it. Its graphic (a check mark) is shown while it is on. In a group,
// turning one on turns the others off; without allowSwitchOff the one that is on cannot be turned off.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    TIBBELOT_CLONEABLE(Toggle)
    Toggle() = default;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    UIEvent<bool>& onValueChanged() { return onValueChanged_; }

    Graphic* GetGraphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* g);
    ToggleGroup* Group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& e) override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool isOn_ = true;
    UIEvent<bool> onValueChanged_;
    Ref<Graphic> graphic_;
    Ref<ToggleGroup> group_;
};

}  // namespace engine
