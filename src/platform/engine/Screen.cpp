#include "platform/engine/Screen.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace engine {

namespace {
constexpr float kDesktopDpi = 96.f;

struct State {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    float dpi = kDesktopDpi;
    std::optional<Rect> safeArea;
    int sleepTimeout = Screen::kSystemSetting;
    bool hasWindow = false;
};
State g_screen;

void ApplySleep() {
    if (!g_screen.hasWindow) return;
    if (g_screen.sleepTimeout == Screen::kNeverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}
}  // namespace

int Screen::Width() {
    return g_screen.width;
}
int Screen::Height() {
    return g_screen.height;
}
void Screen::SetSize(int width, int height) {
    g_screen.width = std::max(0, width);
    g_screen.height = std::max(0, height);
}

float Screen::Dpi() {
    return g_screen.dpi;
}
void Screen::SetDpi(float dpi) {
    g_screen.dpi = dpi > 0 ? dpi : kDesktopDpi;
}

Rect Screen::SafeArea() {
    Rect full(0, 0, static_cast<float>(g_screen.width), static_cast<float>(g_screen.height));
    return g_screen.safeArea.value_or(full);
}
void Screen::SetSafeArea(std::optional<Rect> area) {
    g_screen.safeArea = area;
}

int Screen::SleepTimeout() {
    return g_screen.sleepTimeout;
}
void Screen::SetSleepTimeout(int timeout) {
    g_screen.sleepTimeout = timeout;
    ApplySleep();
}

void Screen::SetHasWindow(bool hasWindow) {
    g_screen.hasWindow = hasWindow;
    ApplySleep();
}

void Screen::Reset() {
    g_screen = State{};
}

}  // namespace engine
