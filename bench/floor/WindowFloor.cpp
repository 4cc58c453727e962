// The least a windowed frame of the game can cost: the game's window (540x960, its renderer and vsync
// choice), and per frame one full-window texture and one text made anew, presented, paced to 60 frames
// a second. The windowed replay measurement compares the game's frames against these.
//   tibbelot_window_floor FRAMES
// Each frame's work in milliseconds goes, one line a frame, to the file TIBBELOT_FRAME_TIMES names, as
// the game writes its own.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/FontCache.h"

int main(int argc, char** argv) {
    const long frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 600;
    constexpr int kWidth = 540, kHeight = 960;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0 || TTF_Init() != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("Tibbelot", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                                          kHeight, SDL_WINDOW_RESIZABLE);
    if (!window) return 1;
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) return 1;
    auto file = engine::FontCache::Locate(engine::FontFamily::Sans, false);
    TTF_Font* font = file ? TTF_OpenFontIndex(file->path.c_str(), 48, file->index) : nullptr;
    if (!font) return 1;

    std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight, 0xFFFFF4E6u);
    SDL_Texture* backdrop =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
    SDL_UpdateTexture(backdrop, nullptr, pixels.data(), kWidth * 4);

    using Clock = std::chrono::steady_clock;
    std::vector<float> frameMs;
    frameMs.reserve(static_cast<size_t>(frames));
    bool quit = false;
    for (long frame = 0; frame < frames && !quit; ++frame) {
        const auto start = Clock::now();
        for (SDL_Event e; SDL_PollEvent(&e);)
            if (e.type == SDL_QUIT) quit = true;
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, backdrop, nullptr, nullptr);
        const std::string label = "Coins " + std::to_string(frame);
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, label.c_str(), SDL_Color{90, 70, 54, 255})) {
            SDL_Texture* text = SDL_CreateTextureFromSurface(renderer, s);
            const SDL_Rect at{20, 20, s->w, s->h};
            SDL_RenderCopy(renderer, text, nullptr, &at);
            SDL_DestroyTexture(text);
            SDL_FreeSurface(s);
        }
        SDL_RenderPresent(renderer);
        frameMs.push_back(std::chrono::duration<float, std::milli>(Clock::now() - start).count());
        const auto spent = Clock::now() - start;
        const auto target = std::chrono::duration<double>(1.0 / 60.0);
        if (spent < target) std::this_thread::sleep_for(target - spent);
    }
    if (const char* log = std::getenv("TIBBELOT_FRAME_TIMES"); log && *log) {
        std::ofstream out(log);
        for (float ms : frameMs) out << ms << "\n";
    }
    SDL_DestroyTexture(backdrop);
    TTF_CloseFont(font);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
