/*
 * Keeps one global record of the window, the frame inside it, the density, the safe area and the
 * sleep setting. SetWindowSize fits a frame of fixed aspect into the window and FrameRect centres
 * it; the point helpers work from that rectangle. SetSize makes frame and window equal, which
 * leaves no bars.
 */
#include "platform/engine/Screen.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace engine {

namespace {
constexpr float kDesktopDpi = 96.f;

struct State {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    int windowWidth = Screen::kDefaultWidth;
    int windowHeight = Screen::kDefaultHeight;
    float dpi = kDesktopDpi;
    std::optional<Rect> safeArea;
    int sleepTimeout = Screen::kSystemSetting;
    bool hasWindow = false;
};
State g_screen;

// Without a window the setting is only stored; SetHasWindow applies it once there is one.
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
    g_screen.width = g_screen.windowWidth = std::max(0, width);
    g_screen.height = g_screen.windowHeight = std::max(0, height);
}

void Screen::SetWindowSize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    g_screen.windowWidth = width;
    g_screen.windowHeight = height;
    // Whole pixels; a window within a pixel of the shape keeps its full size.
    const long long w = width, h = height;
    // Cross-multiplying compares the shapes without division, in long long so large sizes do not
    // overflow. Adding half the divisor rounds to nearest: for an aspect of 9 by 16, a 1000 x 1000
    // window gives height 1000 and width (9000 + 8) / 16 = 563.
    if (w * kFrameAspectHeight > h * kFrameAspectWidth) {
        g_screen.height = height;
        g_screen.width =
            static_cast<int>((h * kFrameAspectWidth + kFrameAspectHeight / 2) / kFrameAspectHeight);
    } else {
        g_screen.width = width;
        g_screen.height =
            static_cast<int>((w * kFrameAspectHeight + kFrameAspectWidth / 2) / kFrameAspectWidth);
    }
    g_screen.width = std::min(g_screen.width, width);
    g_screen.height = std::min(g_screen.height, height);
}

int Screen::WindowWidth() {
    return g_screen.windowWidth;
}
int Screen::WindowHeight() {
    return g_screen.windowHeight;
}

Rect Screen::FrameRect() {
    // Bars split evenly; an odd pixel goes to the right or the top.
    const int x = (g_screen.windowWidth - g_screen.width) / 2;
    // In the same way, 437 spare pixels split into 218 below and 219 above.
    const int y = (g_screen.windowHeight - g_screen.height) / 2;
    return Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(g_screen.width),
                static_cast<float>(g_screen.height));
}

// Only shifts the origin, without clamping: points on the left or bottom bar come out negative.
glm::vec2 Screen::WindowToFrame(glm::vec2 windowPoint) {
    return windowPoint - FrameRect().Min();
}

bool Screen::InFrame(glm::vec2 windowPoint) {
    return FrameRect().Contains(windowPoint);
}

float Screen::Dpi() {
    return g_screen.dpi;
}
void Screen::SetDpi(float dpi) {
    // Zero, negative and NaN values fall back to the desktop density.
    g_screen.dpi = dpi > 0 ? dpi : kDesktopDpi;
}

Rect Screen::SafeArea() {
    Rect full(0, 0, static_cast<float>(g_screen.width), static_cast<float>(g_screen.height));
    // Until an area is set, this follows the current frame size; a set area stays as given when
    // the frame changes.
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

bool Screen::HasWindow() {
    return g_screen.hasWindow;
}

void Screen::SetHasWindow(bool hasWindow) {
    g_screen.hasWindow = hasWindow;
    ApplySleep();
}

void Screen::Reset() {
    g_screen = State{};
}

}  // namespace engine
