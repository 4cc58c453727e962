#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

// The base of every popup. Shown, it is active, in front of its layer and on PopupManager's stack;
// hidden, it is inactive and off the stack.
class UIPopup : public engine::Component {
public:
    UIPopup() = default;
    TIBBELOT_CLONEABLE(UIPopup)

    engine::Event<UIPopup*> onShowEvent;
    engine::Event<UIPopup*> onHideEvent;

    // Whether the back key may close this popup.
    virtual bool AllowBackAction() const { return true; }
    // Scale-in and entry sequence (on unscaled time, so a popup opened during a pause still appears),
    // activation, front of its layer, onto the stack (once), then OnShow.
    virtual void Show();
    // Deactivation, off the stack, then OnHide; a popup that was not shown still fires its event.
    virtual void Hide();
    bool IsShown() const;

protected:
    virtual void OnShow() { onShowEvent.Invoke(this); }
    virtual void OnHide() { onHideEvent.Invoke(this); }
};
