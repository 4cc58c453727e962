#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// An immutable image made at load time: straight-alpha pixels packed 0xAARRGGBB, rows top to bottom.
// Shared by every Image showing it; the render backends upload it once per SDL renderer.
class Sprite {
public:
    // pixels.size() must be width * height (throws std::invalid_argument otherwise).
    static std::shared_ptr<Sprite> Create(std::string name, int width, int height,
                                          std::vector<uint32_t> pixels, glm::vec2 pivot = {0.5f, 0.5f},
                                          glm::vec4 border = glm::vec4(0.f));

    const std::string& Name() const { return name_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<uint32_t>& Pixels() const { return pixels_; }
    uint32_t PixelAt(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    // Normalised, origin bottom-left.
    glm::vec2 Pivot() const { return pivot_; }
    // Left, bottom, right, top in pixels: the edges kept unscaled when the sprite is sliced.
    glm::vec4 Border() const { return border_; }
    // Unique for the life of the process, so caches never confuse two sprites at one address.
    uint64_t Id() const { return id_; }

    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

private:
    Sprite(std::string name, int width, int height, std::vector<uint32_t> pixels, glm::vec2 pivot,
           glm::vec4 border);

    std::string name_;
    int width_;
    int height_;
    std::vector<uint32_t> pixels_;
    glm::vec2 pivot_;
    glm::vec4 border_;
    uint64_t id_;
};

}  // namespace engine
