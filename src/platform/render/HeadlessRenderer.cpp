/*
 * Keeps a window size without a window and paints a frame only when a screenshot is asked for.
 * SaveScreenshot builds the surface, the software renderer and the painter on first need, paints
 * through Letterbox and writes the surface as a PNG. The three are reused by later screenshots
 * until Resize or the destructor drops them, painter first and surface last.
 */
#include "platform/render/HeadlessRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/render/Letterbox.h"
#include "platform/render/Painter.h"
#include "platform/ui/Canvas.h"

namespace engine {

HeadlessRenderer::HeadlessRenderer(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)) {
    Screen::SetWindowSize(width_, height_);
    Screen::SetHasWindow(false);
}

void HeadlessRenderer::Resize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    Screen::SetWindowSize(width_, height_);
    // The next screenshot makes a surface of the new size.
    painter_.reset();
    // The renderer draws into the surface, so it goes first. Nulling both pointers makes
    // EnsureTarget build them anew.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
}

HeadlessRenderer::~HeadlessRenderer() {
    painter_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void HeadlessRenderer::PumpEvents() {
    // A zero result leaves the flag false, so registration is tried again on the next call.
    if (!layoutRegistered_) layoutRegistered_ = Canvas::RegisterLayoutPhase() != 0;
}

bool HeadlessRenderer::EnsureTarget() {
    // A renderer is kept only once its surface exists, and the painter follows at once, so this
    // one test covers all three.
    if (renderer_) return true;
    // Surfaces and the software renderer need no SDL_Init and no video driver.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        Debug::LogError(std::string("Screenshot: cannot create a surface: ") + SDL_GetError());
        return false;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        Debug::LogError(std::string("Screenshot: cannot create a software renderer: ") + SDL_GetError());
        // Dropped here so that a later attempt does not leak this surface.
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
        return false;
    }
    painter_ = std::make_unique<Painter>(renderer_);
    return true;
}

bool HeadlessRenderer::SaveScreenshot(const std::string& pngPath) {
    if (!EnsureTarget()) return false;
    Letterbox::Paint(renderer_, *painter_, Painter::PendingSprites::Wait);
    // SDL may batch draw calls; the pixels are read straight from the surface next, so queued work
    // has to land first.
    SDL_RenderFlush(renderer_);
    if (IMG_SavePNG(surface_, pngPath.c_str()) != 0) {
        Debug::LogError("Screenshot: cannot write " + pngPath + ": " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
