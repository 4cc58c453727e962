#pragma once
#include <optional>

#include <glm/vec2.hpp>

#include "platform/engine/Rect.h"

namespace engine {

// The display the game draws on. The render backend writes the size; the rest are settings.
class Screen {
public:
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    // The game's frame in pixels: everything is laid out, drawn and touched inside it.
    static int Width();
    static int Height();
    // Sets the frame directly, the window being exactly as large.
    static void SetSize(int width, int height);

    // ---- the window around the frame ----
    // The portrait shape the game keeps whatever the window's shape.
    static constexpr int kFrameAspectWidth = 9;
    static constexpr int kFrameAspectHeight = 16;
    // The drawable window in pixels; the frame becomes the largest portrait rectangle that fits, centred,
    // so another shape gets bars at the sides or at the top and bottom and nothing is cut off.
    static void SetWindowSize(int width, int height);
    static int WindowWidth();
    static int WindowHeight();
    // Where the frame lies in the window, in window pixels with the origin bottom-left.
    static Rect FrameRect();
    // A window pixel (origin bottom-left) to the frame's pixels; points on a bar lie outside the frame.
    static glm::vec2 WindowToFrame(glm::vec2 windowPoint);
    // Whether a window pixel (origin bottom-left) lies inside the frame.
    static bool InFrame(glm::vec2 windowPoint);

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
    static bool HasWindow();

    // Back to the defaults (tests, engine restart).
    static void Reset();
};

}  // namespace engine
