#pragma once
#include <string>

#include "platform/engine/Color.h"

namespace pet {

// What the evolution show asks of the main UI and the popups. The main UI registers itself through
// core::Services; until then the Null one logs each kind of call once and does nothing.
class IEvolutionUi {
public:
    virtual ~IEvolutionUi() = default;
    // Releases every floating item over every anchor.
    virtual void RemoveAllFloatingUIItems() = 0;
    // Shows or hides the top and bottom bars together.
    virtual void SetUIVisibility(bool visible) = 0;
    virtual void SetActiveFadeScreen(bool active) = 0;
    virtual void SetColorFadeScreen(const engine::Color& color) = 0;
    // The fade screen's colour, opacity included (clear without a main UI).
    virtual engine::Color GetColorFadeScreen() = 0;
    // Tweens the fade screen's opacity to alpha over duration seconds of game time.
    virtual void FadeToScreen(float alpha, float duration) = 0;
    // Closes every open popup, not as a back action.
    virtual void CloseAllPopups() = 0;
    // The bottom bar while the show waits for the player's tap (true: only the "touch" hint shows), or
    // back in its normal state (false).
    virtual void SetReadyEvolution(bool ready) = 0;
    // The bottom bar's text after a level-up.
    virtual void PlayEvolutionFinishMent() = 0;
    // A localised toast with the toast sound.
    virtual void ShowToast(const std::string& key) = 0;

    static IEvolutionUi& Null();
};

class NullEvolutionUi : public IEvolutionUi {
public:
    void RemoveAllFloatingUIItems() override;
    void SetUIVisibility(bool visible) override;
    void SetActiveFadeScreen(bool active) override;
    void SetColorFadeScreen(const engine::Color& color) override;
    engine::Color GetColorFadeScreen() override;
    void FadeToScreen(float alpha, float duration) override;
    void CloseAllPopups() override;
    void SetReadyEvolution(bool ready) override;
    void PlayEvolutionFinishMent() override;
    void ShowToast(const std::string& key) override;
};

}  // namespace pet
