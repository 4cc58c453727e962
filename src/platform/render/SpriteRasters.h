#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Sprite.h"

namespace engine {

// Bitmaps of drawn sprites at the sizes they are drawn at. They are made by a few worker threads, or by
// the asking thread while it has time to spare, and kept until a renderer takes one to upload it.
// Thread-safe; no texture is made here (that stays with the renderer's own thread).
class SpriteRasters {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    // Draw on the asking thread whatever is still queued, and wait for what a worker is drawing.
    static constexpr TimePoint kWaitForIt = TimePoint::max();
    // Never draw on the asking thread.
    static constexpr TimePoint kNoTime = TimePoint::min();

    // The bitmap size for the sprite drawn scaleX by scaleY times its layout size: each factor is
    // rounded up to a step of 2^(1/4), so an animated or resized image keeps its bitmap over a range
    // of sizes; at most kMaxSide pixels a side.
    static constexpr int kMaxSide = 4096;
    static glm::ivec2 SizeFor(const Sprite& sprite, float scaleX, float scaleY);

    // Queues the bitmap unless it is queued, being drawn or done.
    static void Prefetch(const std::shared_ptr<Sprite>& sprite, glm::ivec2 size);
    // Bitmaps of at most this many pixels may be drawn by a frame that has time to spare; larger ones
    // are left to the workers, so no frame holds one big drawing.
    static constexpr int kMaxPixelsInFrame = 128 * 128;
    // Queues it as Prefetch does; a bitmap still queued is drawn on this thread, and one a worker is
    // drawing waited for, while the time lasts (drawUntil), except one larger than kMaxPixelsInFrame,
    // which only kWaitForIt draws here. True when it is done.
    static bool Complete(const std::shared_ptr<Sprite>& sprite, glm::ivec2 size, TimePoint drawUntil);
    // Complete, then hands the finished bitmap over (size.x * size.y pixels) and forgets it; none while
    // it is not done. A drawing that failed gives clear pixels, its reason logged.
    static std::optional<std::vector<uint32_t>> Take(const std::shared_ptr<Sprite>& sprite, glm::ivec2 size,
                                                     TimePoint drawUntil = kNoTime);

    // Finished bitmaps not yet taken are kept up to this many bytes; beyond it the oldest go (and are
    // drawn again if asked for), and the workers start no new one while those and the ones being drawn
    // pass it, so views made ahead of need cannot grow the memory without bound.
    static constexpr size_t kMaxKeptBytes = size_t{32} << 20;

    // Bitmaps queued or being drawn.
    static size_t PendingCount();
    // Whether a finished bitmap of the sprite at the size waits to be taken; asks for nothing, so a
    // look never starts a drawing that could finish before the answer.
    static bool IsKept(const std::shared_ptr<Sprite>& sprite, glm::ivec2 size);
    // Forgets every bitmap not being drawn, finished or queued (benchmarks start cold with it).
    static void Clear();
    // Clear, then ends the workers (their faces close); the next bitmap asked for starts them again.
    static void StopWorkers();
};

}  // namespace engine
