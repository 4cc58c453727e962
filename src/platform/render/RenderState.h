#pragma once
#include <cstdint>
#include <optional>

#include <SDL2/SDL_blendmode.h>
#include <SDL2/SDL_pixels.h>
#include <SDL2/SDL_rect.h>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// The state the painter last set on its SDL renderer: the clip rect, the draw colour and blend mode.
// Each is passed to SDL only when it changes, since a frame of a few hundred quads would otherwise spend
// its state calls setting what is already set. What is held is forgotten at the start of each frame
// and whenever the renderer may have been changed behind it (another drawer; a render target switched,
// which brings its own clip), so SDL is asked again then. A texture's colour and alpha mod are read
// from the texture itself, which holds them, so no texture, however it was tinted before, is drawn
// with a stale tint.
class RenderState {
public:
    explicit RenderState(SDL_Renderer* renderer) : renderer_(renderer) {}

    void Forget();

    // nullptr: no clip.
    void SetClipRect(const SDL_Rect* rect);
    void SetDrawColor(SDL_Color color);
    void SetDrawBlendMode(SDL_BlendMode mode);
    // Colour and alpha mod of the texture together, as the painter tints a quad.
    void SetTextureMod(SDL_Texture* texture, SDL_Color mod);

private:
    SDL_Renderer* renderer_;
    // The clip as set: nullopt unknown, a rect with w < 0 none.
    std::optional<SDL_Rect> clip_;
    std::optional<uint32_t> drawColor_;
    std::optional<SDL_BlendMode> blendMode_;
};

}  // namespace engine
