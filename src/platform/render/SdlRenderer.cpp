/*
 * Opens the desktop window with its SDL renderer and painter, then feeds SDL's events to the
 * engine and shows the frames. Construction runs in a fixed order (display check, video subsystem,
 * window, renderer, painter, screen size), since each step builds on the one before; Release
 * undoes whatever part of it was reached. After that PumpEvents passes events to Application,
 * Input and Screen, while Render and SaveScreenshot draw through the shared DrawFrame and differ
 * in whether they wait for unfinished sprites.
 */
#include "platform/render/SdlRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/device/Application.h"
#include "platform/engine/Debug.h"
#include "platform/render/Letterbox.h"
#include "platform/render/Painter.h"
#include "platform/render/SdlInputBridge.h"
#include "platform/render/WindowFit.h"
#include "platform/ui/Canvas.h"

namespace engine {

namespace {
// An empty variable counts as unset, so DISPLAY= does not pass for a display.
bool Set(const char* env) {
    const char* v = std::getenv(env);
    return v && *v;
}

// X11 needs DISPLAY; Wayland takes WAYLAND_DISPLAY or its default socket.
bool DisplayReachable() {
    if (Set("DISPLAY") || Set("WAYLAND_DISPLAY")) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // With the error_code overload an unreadable directory counts as no socket, where the plain
    // one would throw a filesystem error out of the constructor.
    std::error_code ec;
    return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "wayland-0", ec);
}
// The part of the first display that windows may take (without docks and panels); unknown is 0x0.
WindowSize UsableBounds() {
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(0, &r) != 0) return {};
    return {r.w, r.h};
}
}  // namespace

SdlRenderer::SdlRenderer(int width, int height) {
    // The message is copied before Release, whose own SDL calls could replace it. A constructor
    // that throws gets no destructor call, so what was already created must be given back here.
    auto fail = [this](const std::string& what) {
        std::string reason = what + ": " + SDL_GetError();
        Release();
        throw std::runtime_error(reason);
    };
    // The hint also reflects the SDL_VIDEODRIVER environment variable. A driver chosen this way
    // skips both the display check and the later test for drivers that show nothing.
    const char* chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const bool driverChosen = chosen && *chosen;
    if (!driverChosen && !DisplayReachable()) throw NoDisplayError("no display found");
    // videoInit_ is still false here, so a failed start throws without Release.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::string reason = std::string("no display found (") + SDL_GetError() + ")";
        throw NoDisplayError(reason);
    }
    // SDL counts initialisations of a subsystem, so this success must be matched by one quit; the
    // flag lets Release do that once.
    videoInit_ = true;
    // SDL falls back on drivers that show nothing; the player would see no window.
    if (const char* driver = SDL_GetCurrentVideoDriver();
        !driverChosen && driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy")) {
        Release();
        throw NoDisplayError("no display found");
    }
    // Sides of zero or less become 1: asking for 0x600 gives 1x600.
    const WindowSize asked{std::max(1, width), std::max(1, height)};
    const WindowSize size = FitWindowToBounds(asked, UsableBounds());
    if (!(size == asked))
        Debug::Log("The window " + std::to_string(asked.width) + "x" + std::to_string(asked.height) +
                   " is larger than the display; opening it at " + std::to_string(size.width) + "x" +
                   std::to_string(size.height));
    window_ = SDL_CreateWindow("Tibbelot", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                               size.height, SDL_WINDOW_RESIZABLE);
    if (!window_) fail("Cannot create the window");
    // The frame around the window takes room of the usable area too, once the window manager says how much.
    if (int top = 0, left = 0, bottom = 0, right = 0;
        SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0) {
        // Fits the size first asked for again, not the already reduced one. With 1920x1040 usable
        // and borders of 1 left, right and below and 30 on top, 1918x1009 remains for the inside.
        const WindowSize usable = UsableBounds();
        const WindowSize inner =
            FitWindowToBounds(asked, {usable.width - left - right, usable.height - top - bottom});
        if (!(inner == size)) {
            // SDL's window size leaves out the frame. Shrinking keeps the old corner, so the
            // window is centred again.
            SDL_SetWindowSize(window_, inner.width, inner.height);
            SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
    }
    const Uint32 vsync = Application::VSyncCount() > 0 ? SDL_RENDERER_PRESENTVSYNC : 0;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (!renderer_) {
        Debug::LogWarning(std::string("No accelerated renderer (") + SDL_GetError() +
                          "); drawing in software");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | vsync);
    }
    if (!renderer_) fail("Cannot create a renderer");
    // vSyncApplied_ starts at -1, which equals neither 0 nor 1, so this first call sets vsync
    // explicitly whatever the creation flag achieved.
    ApplyVSync();
    painter_ = std::make_unique<Painter>(renderer_);
    UpdateScreenSize();
    Screen::SetHasWindow(true);
    // SDL starts with text input on; it stays off (no IME) until a text field asks for it.
    SdlInputBridge::InstallTextInputBackend();
}

// The text input backend works through SDL, so Input lets go of it before the video subsystem is
// shut down.
SdlRenderer::~SdlRenderer() {
    Input::SetTextInputBackend(nullptr);
    Release();
}

// Goes backwards through construction: painter, renderer, window, subsystem. Each is tested and
// then cleared, so this works on a half-built object and a second call does nothing.
void SdlRenderer::Release() {
    painter_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (window_) {
        SDL_DestroyWindow(window_);
        Screen::SetHasWindow(false);
    }
    window_ = nullptr;
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoInit_ = false;
}

// Screen holds the size, so the renderer has no copy of its own that could go stale after a
// resize.
int SdlRenderer::Width() const {
    return Screen::Width();
}
int SdlRenderer::Height() const {
    return Screen::Height();
}

// Asks for the output in pixels, which on some displays differs from the window's size in screen
// coordinates. A failed query or an empty side leaves Screen at its last good size.
void SdlRenderer::UpdateScreenSize() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) Screen::SetWindowSize(w, h);
}

// Works on keycodes, so it follows the keyboard layout and not the key's place. The back key acts
// as Escape and the keypad's Enter as Return; for a key not listed PumpEvents queues nothing.
std::optional<KeyCode> SdlRenderer::MapKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_F1:
            return KeyCode::F1;
        case SDLK_F12:
            return KeyCode::F12;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        default:
            return std::nullopt;
    }
}

// Empties SDL's queue. A break below leaves just the switch, so even events ignored there, such as
// key repeats, go on to the bridge and the hook.
void SdlRenderer::PumpEvents() {
    // Tried again on each call until registration returns something other than 0, then left alone.
    if (!layoutRegistered_) layoutRegistered_ = Canvas::RegisterLayoutPhase() != 0;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                Application::Quit(0);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        // SDL follows the closing of the last window with SDL_QUIT, so one click
                        // can reach Quit(0) twice.
                        Application::Quit(0);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        Application::SetFocus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        Application::SetFocus(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        Application::SetPaused(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    // Any of these three can be the event that brings a minimised or hidden window
                    // back.
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_SHOWN:
                        Application::SetPaused(false);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // A resize by the user or window manager sends both events; measuring twice
                    // does no harm, as the size is read afresh.
                    case SDL_WINDOWEVENT_RESIZED:
                        UpdateScreenSize();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // A held key sends further key-down events; without this test one press would be
                // queued many times.
                if (e.key.repeat) break;
                if (auto key = MapKey(e.key.keysym.sym)) Input::QueueKey(*key, e.type == SDL_KEYDOWN);
                break;
            default:
                break;
        }
        SdlInputBridge::Handle(e, window_);
        if (hook_) hook_(e);
    }
}

void SdlRenderer::DrawFrame(Painter::PendingSprites pending) {
    Letterbox::Paint(renderer_, *painter_, pending);
}

void SdlRenderer::ApplyVSync() {
    // Any positive count waits for the refresh; SDL's renderer knows no intervals beyond one.
    const int wanted = Application::VSyncCount() > 0 ? 1 : 0;
    if (wanted == vSyncApplied_) return;
    // Noted before the call, so a renderer that refuses is asked once and warns once, not every
    // frame.
    vSyncApplied_ = wanted;
    if (SDL_RenderSetVSync(renderer_, wanted) != 0)
        Debug::LogWarning(std::string("The renderer cannot turn vsync ") + (wanted ? "on" : "off") + ": " +
                          SDL_GetError());
}

// Reads the renderer's own flags, since vSyncApplied_ holds what was asked for even when SDL
// refused it.
bool SdlRenderer::VSyncOn() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

void SdlRenderer::Render() {
    ApplyVSync();
    // A frame never waits for sprite bitmaps: what is not drawn yet shows a frame or two later.
    DrawFrame(Painter::PendingSprites::Skip);
    SDL_RenderPresent(renderer_);
}

bool SdlRenderer::SaveScreenshot(const std::string& pngPath) {
    // The presented buffer is gone after a swap, so the last frame is drawn again (the scenes have not
    // changed since) and read back before the next present. A capture shows every sprite.
    DrawFrame(Painter::PendingSprites::Wait);
    // SDL_RenderReadPixels is not told the surface's height, so the surface must cover the whole
    // output or rows would be written past its end.
    const int w = Screen::WindowWidth(), h = Screen::WindowHeight();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) {
        Debug::LogError(std::string("Screenshot: cannot create a surface: ") + SDL_GetError());
        return false;
    }
    bool ok =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    if (!ok) Debug::LogError(std::string("Screenshot: cannot read the frame: ") + SDL_GetError());
    if (ok && IMG_SavePNG(shot, pngPath.c_str()) != 0) {
        Debug::LogError("Screenshot: cannot write " + pngPath + ": " + IMG_GetError());
        ok = false;
    }
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace engine
