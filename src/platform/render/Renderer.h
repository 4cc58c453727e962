#pragma once
#include <string>

namespace engine {

// What the frame loop needs of a display: pump OS events, draw the loaded scenes, capture a frame.
class Renderer {
public:
    virtual ~Renderer() = default;
    // Feeds window, mouse and key events to Input and Application. Headless: nothing.
    virtual void PumpEvents() {}
    // Draws every canvas and world sprite of the loaded scenes.
    virtual void Render() = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual bool IsHeadless() const = 0;
    // Draws the current scenes into a software surface and writes it as PNG (works without a display).
    virtual bool SaveScreenshot(const std::string& pngPath) = 0;
};

}  // namespace engine
