#pragma once
#include "core/Singleton.h"
#include "platform/engine/Task.h"

// The main in-game UI service. The views come with the main UI work; this holds the switches the
// start-up already uses.
class UIManager : public Singleton<UIManager> {
public:
    static constexpr std::string_view TypeName = "UIManager";

    void Init() { _isInitialized = true; }
    bool IsInitialized() const { return _isInitialized; }
    // Shows or hides the top and bottom views.
    void SetUIVisibility(bool visible) { _isVisible = visible; }
    bool IsUIVisible() const { return _isVisible; }
    // The cloud cover and reveal of a scene change; without the animation they end at once.
    engine::Task<> LoadingCloudIn() { co_return; }
    engine::Task<> LoadingCloudOut() { co_return; }

private:
    bool _isInitialized = false;
    bool _isVisible = true;
};
