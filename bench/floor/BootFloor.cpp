// The least a start-up of the game can cost: start SDL, open the seven font faces the game sets its
// texts in, draw one text, and end. The process boot benchmark compares the game's boot against it.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <vector>

#include "platform/render/FontCache.h"

int main() {
    using engine::FontCache;
    using engine::FontFamily;
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0 || TTF_Init() != 0) return 1;
    const std::pair<FontFamily, bool> faces[] = {
        {FontFamily::Sans, false},        {FontFamily::Sans, true},        {FontFamily::Emoji, false},
        {FontFamily::CjkJapanese, false}, {FontFamily::CjkJapanese, true}, {FontFamily::Arabic, false},
        {FontFamily::Arabic, true}};
    std::vector<TTF_Font*> open;
    for (auto [family, bold] : faces)
        if (auto file = FontCache::Locate(family, bold))
            if (TTF_Font* f = TTF_OpenFontIndex(file->path.c_str(),
                                                family == FontFamily::Emoji ? FontCache::kEmojiFixedSize : 64,
                                                file->index))
                open.push_back(f);
    if (open.empty()) return 1;
    SDL_Surface* text = TTF_RenderUTF8_Blended(open[0], "Tibbelot", SDL_Color{90, 70, 54, 255});
    SDL_FreeSurface(text);
    for (TTF_Font* f : open) TTF_CloseFont(f);
    TTF_Quit();
    SDL_Quit();
    return text ? 0 : 1;
}
