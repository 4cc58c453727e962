#include "platform/render/Letterbox.h"

#include <SDL2/SDL.h>

#include "platform/engine/Screen.h"
#include "platform/render/SdlColor.h"

namespace engine {

void Letterbox::Paint(SDL_Renderer* renderer, Painter& painter, Painter::PendingSprites pending) {
    const Rect frame = Screen::FrameRect();
    const int windowHeight = Screen::WindowHeight();
    // SDL counts rows from the top; the frame rect counts them from the bottom.
    const SDL_Rect viewport{static_cast<int>(frame.x),
                            windowHeight - static_cast<int>(frame.y) - static_cast<int>(frame.height),
                            static_cast<int>(frame.width), static_cast<int>(frame.height)};
    SDL_RenderSetViewport(renderer, &viewport);
    painter.PaintFrame(Screen::Width(), Screen::Height(), pending);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderSetViewport(renderer, nullptr);

    const int windowWidth = Screen::WindowWidth();
    if (viewport.w == windowWidth && viewport.h == windowHeight) return;
    // The frame's clear covered the whole window; the bars are painted over what lies outside it.
    const SDL_Color bar = ToSdl(kBarColor);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, bar.r, bar.g, bar.b, 255);
    const SDL_Rect bars[4] = {
        {0, 0, viewport.x, windowHeight},                                                           // left
        {viewport.x + viewport.w, 0, windowWidth - viewport.x - viewport.w, windowHeight},          // right
        {viewport.x, 0, viewport.w, viewport.y},                                                    // top
        {viewport.x, viewport.y + viewport.h, viewport.w, windowHeight - viewport.y - viewport.h},  // bottom
    };
    for (const SDL_Rect& r : bars)
        if (r.w > 0 && r.h > 0) SDL_RenderFillRect(renderer, &r);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

}  // namespace engine
