#pragma once

namespace engine {

struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

// The window to open for a requested size inside the display's usable area: the request itself when it
// fits, else the largest window of the same shape that does (so the portrait frame inside keeps its
// place and proportions). Bounds that are not known (zero or negative) leave the request as it is.
WindowSize FitWindowToBounds(WindowSize requested, WindowSize bounds);

}  // namespace engine
