#pragma once
#include <memory>
#include <string>

#include "platform/engine/Screen.h"
#include "platform/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class Painter;

// No window and no display: frames cost nothing (layout still runs in the frame's layout phase), and a
// screenshot paints the current scenes into a software renderer on a surface and writes a PNG.
class HeadlessRenderer : public Renderer {
public:
    HeadlessRenderer(int width = Screen::kDefaultWidth, int height = Screen::kDefaultHeight);
    ~HeadlessRenderer() override;
    HeadlessRenderer(const HeadlessRenderer&) = delete;
    HeadlessRenderer& operator=(const HeadlessRenderer&) = delete;

    // Registers the UI layout pass on the first frame.
    void PumpEvents() override;
    void Render() override {}
    // The window changes size as a player's drag would: the game keeps its portrait frame inside it.
    void Resize(int width, int height);
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    bool IsHeadless() const override { return true; }
    // False, with the reason logged, when the surface cannot be made or the file cannot be written.
    bool SaveScreenshot(const std::string& pngPath) override;

private:
    bool EnsureTarget();

    int width_;
    int height_;
    bool layoutRegistered_ = false;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Painter> painter_;
};

}  // namespace engine
