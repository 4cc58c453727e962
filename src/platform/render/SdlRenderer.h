#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <SDL2/SDL_events.h>

#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/render/Painter.h"
#include "platform/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

class Painter;

// There is no display to open a window on (no X11 or Wayland session). A video driver chosen through
// SDL_VIDEODRIVER (dummy, offscreen) is taken as asked for.
class NoDisplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The desktop window: a resizable "Tibbelot" window with an accelerated SDL renderer (software when no
// accelerated one is available), vsynced as Application::VSyncCount says (followed every frame). Pumps
// OS events into Application (focus; pause while minimised or hidden), Input and Screen.
class SdlRenderer : public Renderer {
public:
    // Throws NoDisplayError without a display, std::runtime_error with SDL's reason when SDL fails.
    explicit SdlRenderer(int width = Screen::kDefaultWidth, int height = Screen::kDefaultHeight);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Also registers the UI layout pass on the first frame.
    void PumpEvents() override;
    void Render() override;
    int Width() const override;
    int Height() const override;
    bool IsHeadless() const override { return false; }
    bool SaveScreenshot(const std::string& pngPath) override;

    // Sees every event after the built-in handling (pointer and text input are routed from here).
    using EventHook = std::function<void(const SDL_Event&)>;
    void SetEventHook(EventHook hook) { hook_ = std::move(hook); }

    SDL_Window* Window() const { return window_; }
    // Whether presenting waits for the display's refresh.
    bool VSyncOn() const;
    static std::optional<KeyCode> MapKey(SDL_Keycode key);

private:
    void Release();
    void UpdateScreenSize();
    void DrawFrame(Painter::PendingSprites pending);
    void ApplyVSync();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Painter> painter_;
    EventHook hook_;
    bool videoInit_ = false;
    bool layoutRegistered_ = false;
    int vSyncApplied_ = -1;
};

}  // namespace engine
