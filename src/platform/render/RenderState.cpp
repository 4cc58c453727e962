/*
 * Compares each requested setting with the one last sent, calls SDL only on a difference and then
 * records the new value. Forget empties these records, so the next call of each setter reaches SDL
 * whatever it asks for. Texture mods have no record here and are compared with what SDL reports
 * for the texture.
 */
#include "platform/render/RenderState.h"

#include <SDL2/SDL_render.h>

namespace engine {

namespace {

// Serves only as a key for comparing four channels at once; it is not a pixel format.
uint32_t Packed(SDL_Color c) {
    return static_cast<uint32_t>(c.r) << 24 | static_cast<uint32_t>(c.g) << 16 |
           static_cast<uint32_t>(c.b) << 8 | c.a;
}

}  // namespace

void RenderState::Forget() {
    clip_.reset();
    drawColor_.reset();
    blendMode_.reset();
}

void RenderState::SetClipRect(const SDL_Rect* rect) {
    // No clip gets a rect of its own with size -1, so it can be remembered and told apart from an
    // unknown clip.
    const SDL_Rect wanted = rect ? *rect : SDL_Rect{0, 0, -1, -1};
    if (clip_ && clip_->x == wanted.x && clip_->y == wanted.y && clip_->w == wanted.w && clip_->h == wanted.h)
        return;
    SDL_RenderSetClipRect(renderer_, rect);
    clip_ = wanted;
}

void RenderState::SetDrawColor(SDL_Color color) {
    const uint32_t packed = Packed(color);
    if (drawColor_ == packed) return;
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    drawColor_ = packed;
}

void RenderState::SetDrawBlendMode(SDL_BlendMode mode) {
    if (blendMode_ == mode) return;
    SDL_SetRenderDrawBlendMode(renderer_, mode);
    blendMode_ = mode;
}

void RenderState::SetTextureMod(SDL_Texture* texture, SDL_Color mod) {
    SDL_Color held{0, 0, 0, 0};
    // A failed read counts as a difference, so the mod is then set anyway.
    if (SDL_GetTextureColorMod(texture, &held.r, &held.g, &held.b) != 0 || held.r != mod.r ||
        held.g != mod.g || held.b != mod.b)
        SDL_SetTextureColorMod(texture, mod.r, mod.g, mod.b);
    if (SDL_GetTextureAlphaMod(texture, &held.a) != 0 || held.a != mod.a)
        SDL_SetTextureAlphaMod(texture, mod.a);
}

}  // namespace engine
