#pragma once
#include <optional>

#include "platform/engine/Rect.h"

namespace engine {

// The display the game draws on. The render backend writes the size; the rest are settings.
class Screen {
public:
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    // Drawable size in pixels.
    static int Width();
    static int Height();
    static void SetSize(int width, int height);

    static float Dpi();
    static void SetDpi(float dpi);

    // In screen pixels, origin bottom-left. The full screen unless a platform setting narrowed it.
    static Rect SafeArea();
    static void SetSafeArea(std::optional<Rect> area);

    // Seconds before the display may sleep; kNeverSleep keeps it awake while a window exists.
    static int SleepTimeout();
    static void SetSleepTimeout(int timeout);

    // The window backend reports whether a window exists, so the sleep setting can reach the OS.
    static void SetHasWindow(bool hasWindow);

    // Back to the defaults (tests, engine restart).
    static void Reset();
};

}  // namespace engine
