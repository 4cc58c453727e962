#pragma once
#include <cstdint>
#include <unordered_map>

#include "platform/render/FontCache.h"
#include "platform/render/TextRaster.h"
#include "platform/render/TextRequest.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Rendered texts of one SDL renderer, so an unchanged label costs no re-render. An entry not drawn
// for kKeepFrames frames is dropped (counters and timers would otherwise pile up).
class TextCache {
public:
    static constexpr uint64_t kKeepFrames = 3;

    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        uint64_t lastUsed = 0;
    };

    TextCache(SDL_Renderer* renderer, FontCache& fonts) : renderer_(renderer), raster_(fonts) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // nullptr when there is nothing to draw (empty text, no font).
    const Entry* Get(const TextRequest& request);
    void EndFrame();
    // The size the request is drawn at in its box and the box's width (TextRaster's Fit),
    // remembered as long as it is asked for.
    TextRaster::Fitting Fitted(const TextRequest& request, int boxWidth, int boxHeight, int maxBoxWidth,
                               float minScale);

    size_t Count() const { return entries_.size(); }
    // How many texts were rasterised so far.
    size_t RenderCount() const { return renders_; }

private:
    SDL_Renderer* renderer_;
    TextRaster raster_;
    std::unordered_map<TextRequest, Entry, TextRequestHash> entries_;
    struct FitKey {
        TextRequest request;
        int boxWidth = 0;
        int boxHeight = 0;
        int maxBoxWidth = 0;
        float minScale = 0.f;
        bool operator==(const FitKey&) const = default;
    };
    struct FitKeyHash {
        size_t operator()(const FitKey& k) const;
    };
    struct FitEntry {
        TextRaster::Fitting fitting;
        uint64_t lastUsed = 0;
    };
    std::unordered_map<FitKey, FitEntry, FitKeyHash> fitted_;
    uint64_t frame_ = 0;
    size_t renders_ = 0;
};

}  // namespace engine
