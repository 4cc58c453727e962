#pragma once

namespace pet {

// What the toilet, the bath and feeding ask of the main UI: the cleaning gauge's pulse, the touch
// blockers, the bathtub view's hints and shower head, and the food shop. The main UI registers itself
// through core::Services; until then the Null one logs each kind of call once and does nothing.
class ICareActionUi {
public:
    virtual ~ICareActionUi() = default;
    // One rise and fall of the cleaning gauge's glow; a pulse still running is cut short first.
    virtual void PulseCleaningGauge() = 0;
    virtual void BlockScreenTouch(bool isBlock) = 0;
    virtual void BlockScreenTouchForDuration(float seconds) = 0;
    virtual bool IsBlockScreen() = 0;
    // The pointer is over an element of the interface (a bar, a popup, the bathtub view).
    virtual bool IsPointerOverUI() = 0;
    // The bathtub view's soap hint.
    virtual void SetSoapHintVisible(bool visible) = 0;
    // All bubbles are on: the shower head and its hint show, the soap hint hides.
    virtual void ShowShowerHead() = 0;
    // The shower head hides (after the bath).
    virtual void HideShowerHead() = 0;
    // The shop on its food tab.
    virtual void ShowFoodShop() = 0;

    static ICareActionUi& Null();
};

class NullCareActionUi : public ICareActionUi {
public:
    void PulseCleaningGauge() override;
    void BlockScreenTouch(bool isBlock) override;
    void BlockScreenTouchForDuration(float seconds) override;
    bool IsBlockScreen() override;
    bool IsPointerOverUI() override;
    void SetSoapHintVisible(bool visible) override;
    void ShowShowerHead() override;
    void HideShowerHead() override;
    void ShowFoodShop() override;
};

}  // namespace pet
