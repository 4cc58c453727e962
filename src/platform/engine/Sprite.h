#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// An immutable image: straight-alpha pixels packed 0xAARRGGBB, rows top to bottom. Shared by every
// Image showing it. A fixed sprite has its pixels from the start; a drawn one has a recipe instead and
// is rasterised at the size it is drawn at, by the render backends, on whatever thread they choose.
class Sprite {
public:
    // Draws the sprite into width x height pixels. Runs on any thread, so it must hold everything it
    // needs of its own (fonts come from FontCache::ForThisThread).
    using Draw = std::function<std::vector<uint32_t>(int width, int height)>;

    // pixels.size() must be width * height (throws std::invalid_argument otherwise).
    static std::shared_ptr<Sprite> Create(std::string name, int width, int height,
                                          std::vector<uint32_t> pixels, glm::vec2 pivot = {0.5f, 0.5f},
                                          glm::vec4 border = glm::vec4(0.f));
    // A sprite of width x height layout pixels whose bitmap is drawn on demand at any size.
    static std::shared_ptr<Sprite> CreateDrawn(std::string name, int width, int height, Draw draw,
                                               glm::vec2 pivot = {0.5f, 0.5f},
                                               glm::vec4 border = glm::vec4(0.f));

    const std::string& Name() const { return name_; }
    // The layout size (native size; borders are in these pixels).
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool IsDrawn() const { return static_cast<bool>(draw_); }
    const Draw& Drawer() const { return draw_; }
    // The bitmap at the layout size; a drawn sprite draws it on the first call (on the caller's
    // thread) and keeps it.
    const std::vector<uint32_t>& Pixels() const;
    uint32_t PixelAt(int x, int y) const { return Pixels()[static_cast<size_t>(y) * width_ + x]; }
    // The bitmap at width x height: drawn anew for a drawn sprite, the own pixels of a fixed one
    // (whose size is then its own). The result always has width * height pixels.
    std::vector<uint32_t> DrawAt(int width, int height) const;
    // Normalised, origin bottom-left.
    glm::vec2 Pivot() const { return pivot_; }
    // Left, bottom, right, top in pixels: the edges kept unscaled when the sprite is sliced.
    glm::vec4 Border() const { return border_; }
    // Unique for the life of the process, so caches never confuse two sprites at one address.
    uint64_t Id() const { return id_; }

    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

private:
    Sprite(std::string name, int width, int height, std::vector<uint32_t> pixels, Draw draw, glm::vec2 pivot,
           glm::vec4 border);

    std::string name_;
    int width_;
    int height_;
    mutable std::vector<uint32_t> pixels_;
    mutable std::once_flag drawn_;
    Draw draw_;
    glm::vec2 pivot_;
    glm::vec4 border_;
    uint64_t id_;
};

}  // namespace engine
