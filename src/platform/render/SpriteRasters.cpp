#include "platform/render/SpriteRasters.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "platform/engine/Debug.h"

namespace engine {

namespace {

struct Key {
    uint64_t sprite;
    int width;
    int height;
    bool operator==(const Key&) const = default;
};

struct KeyHash {
    size_t operator()(const Key& k) const {
        return std::hash<uint64_t>{}(k.sprite) ^ (static_cast<size_t>(k.width) * 0x9E3779B1u) ^
               (static_cast<size_t>(k.height) << 20);
    }
};

struct Slot {
    enum class State { Queued, Drawing, Done };
    Key key;
    std::weak_ptr<Sprite> sprite;
    glm::ivec2 size;
    State state = State::Queued;
    std::vector<uint32_t> pixels;
};

// The workers and every bitmap not yet taken. Lives until the end of the process; its destructor lets
// the workers finish the bitmap in hand and joins them.
class Pool {
public:
    ~Pool() { Stop(); }

    void Stop() {
        std::vector<std::thread> threads;
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
            queue_.clear();
            threads.swap(threads_);
        }
        work_.notify_all();
        for (std::thread& t : threads) t.join();
        std::lock_guard lock(mutex_);
        stop_ = false;
        Clear();
    }

    // Caller holds the lock.
    std::shared_ptr<Slot> Find(const Key& key) {
        auto it = slots_.find(key);
        return it == slots_.end() ? nullptr : it->second;
    }

    std::shared_ptr<Slot> Queue(const std::shared_ptr<Sprite>& sprite, glm::ivec2 size,
                                std::unique_lock<std::mutex>& lock) {
        const Key key{sprite->Id(), size.x, size.y};
        if (auto slot = Find(key)) return slot;
        if (++sinceSweep_ >= 256) Sweep();
        auto slot = std::make_shared<Slot>();
        slot->key = key;
        slot->sprite = sprite;
        slot->size = size;
        slots_.emplace(key, slot);
        queue_.push_back(slot);
        if (threads_.empty()) Start();
        lock.unlock();
        work_.notify_one();
        lock.lock();
        return slot;
    }

    // Draws a queued slot on this thread; the caller holds the lock, which is let go while drawing.
    void DrawHere(Slot& slot, std::unique_lock<std::mutex>& lock) {
        slot.state = Slot::State::Drawing;
        const size_t bytes =
            static_cast<size_t>(slot.size.x) * static_cast<size_t>(slot.size.y) * sizeof(uint32_t);
        drawingBytes_ += bytes;
        lock.unlock();
        std::vector<uint32_t> pixels = Draw(slot);
        lock.lock();
        slot.pixels = std::move(pixels);
        slot.state = Slot::State::Done;
        drawingBytes_ -= bytes;
        doneBytes_ += slot.pixels.size() * sizeof(uint32_t);
        doneOrder_.push_back(slot.key);
        Trim();
        done_.notify_all();
        work_.notify_all();
    }

    void WaitFor(const Slot& slot, std::unique_lock<std::mutex>& lock) {
        done_.wait(lock, [&] { return slot.state == Slot::State::Done; });
    }

    void WaitUntil(const Slot& slot, std::unique_lock<std::mutex>& lock, SpriteRasters::TimePoint until) {
        done_.wait_until(lock, until, [&] { return slot.state == Slot::State::Done; });
    }

    // Drops a finished or queued slot; pixelCount, of a finished one whose pixels were moved out.
    void Forget(const Key& key, size_t pixelCount = 0) {
        auto it = slots_.find(key);
        if (it == slots_.end()) return;
        if (it->second->state == Slot::State::Done) {
            doneBytes_ -= std::max(pixelCount, it->second->pixels.size()) * sizeof(uint32_t);
            work_.notify_one();
        }
        slots_.erase(it);
    }

    size_t Pending() const {
        return static_cast<size_t>(std::count_if(slots_.begin(), slots_.end(), [](const auto& kv) {
            return kv.second->state != Slot::State::Done;
        }));
    }

    void Clear() {
        queue_.clear();
        for (auto it = slots_.begin(); it != slots_.end();)
            it = it->second->state == Slot::State::Drawing ? std::next(it) : slots_.erase(it);
        doneBytes_ = 0;
        doneOrder_.clear();
    }

    std::mutex mutex_;

private:
    static std::vector<uint32_t> Draw(const Slot& slot) {
        const size_t count = static_cast<size_t>(slot.size.x) * static_cast<size_t>(slot.size.y);
        std::shared_ptr<Sprite> sprite = slot.sprite.lock();
        if (!sprite) return std::vector<uint32_t>(count, 0u);  // nobody can show it any more
        try {
            return sprite->DrawAt(slot.size.x, slot.size.y);
        } catch (const std::exception& e) {
            Debug::LogError("Sprite \"" + sprite->Name() + "\" could not be drawn: " + e.what());
        }
        return std::vector<uint32_t>(count, 0u);
    }

    // Bitmaps of sprites that are gone are of no use to anyone.
    void Sweep() {
        sinceSweep_ = 0;
        for (auto it = slots_.begin(); it != slots_.end();) {
            const bool gone = it->second->state == Slot::State::Done && it->second->sprite.expired();
            if (gone) doneBytes_ -= it->second->pixels.size() * sizeof(uint32_t);
            it = gone ? slots_.erase(it) : std::next(it);
        }
    }

    // Finished bitmaps nobody took beyond the budget go, the oldest first (but never the newest): one
    // asked for again is drawn again.
    void Trim() {
        while (doneBytes_ > SpriteRasters::kMaxKeptBytes && doneOrder_.size() > 1) {
            const Key key = doneOrder_.front();
            doneOrder_.pop_front();
            auto it = slots_.find(key);
            if (it != slots_.end() && it->second->state == Slot::State::Done) Forget(key);
        }
        // Keys of bitmaps taken meanwhile are left behind in the order; it never outgrows the slots.
        if (doneOrder_.size() > 2 * slots_.size() + 64) {
            std::deque<Key> kept;
            for (const Key& k : doneOrder_)
                if (auto it = slots_.find(k); it != slots_.end() && it->second->state == Slot::State::Done)
                    kept.push_back(k);
            doneOrder_.swap(kept);
        }
    }

    void Start() {
        // A few threads: enough to keep ahead of a screen's worth of sprites, few enough to leave the
        // machine to the frame loop.
        const unsigned n = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u);
        for (unsigned i = 0; i < n; ++i) threads_.emplace_back([this] { Work(); });
    }

    void Work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            // Workers start a bitmap only while the pool's pixels (finished, and being drawn) are within
            // the budget, or when none is being drawn: a burst of views asked for ahead does not hold
            // all their pixels at once.
            work_.wait(lock, [this] {
                return stop_ || (!queue_.empty() && (drawingBytes_ == 0 || drawingBytes_ + doneBytes_ <
                                                                               SpriteRasters::kMaxKeptBytes));
            });
            if (stop_) return;
            std::shared_ptr<Slot> slot = std::move(queue_.front());
            queue_.pop_front();
            // Drawn meanwhile by an asking thread, or forgotten.
            if (slot->state != Slot::State::Queued) continue;
            DrawHere(*slot, lock);
        }
    }

    std::condition_variable work_;
    std::condition_variable done_;
    std::unordered_map<Key, std::shared_ptr<Slot>, KeyHash> slots_;
    std::deque<std::shared_ptr<Slot>> queue_;
    // Bytes of the finished bitmaps not taken, and the order they were finished in.
    size_t doneBytes_ = 0;
    size_t drawingBytes_ = 0;  // of the bitmaps being drawn
    std::deque<Key> doneOrder_;
    std::vector<std::thread> threads_;
    bool stop_ = false;
    int sinceSweep_ = 0;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

int Side(int layout, float scale) {
    // Steps of 2^(1/4); the epsilon keeps an exact step (0.5, 1, 2) from rounding up to the next one.
    const float clamped = std::clamp(scale, 1.f / 64.f, 64.f);
    const float step = std::ceil(std::log2(clamped) * 4.f - 1e-3f) / 4.f;
    const float side = std::ceil(static_cast<float>(layout) * std::exp2(step) - 1e-3f);
    return std::clamp(static_cast<int>(side), 1, SpriteRasters::kMaxSide);
}

}  // namespace

glm::ivec2 SpriteRasters::SizeFor(const Sprite& sprite, float scaleX, float scaleY) {
    return {Side(sprite.Width(), scaleX), Side(sprite.Height(), scaleY)};
}

void SpriteRasters::Prefetch(const std::shared_ptr<Sprite>& sprite, glm::ivec2 size) {
    if (!sprite || !sprite->IsDrawn() || size.x <= 0 || size.y <= 0) return;
    Pool& pool = ThePool();
    std::unique_lock lock(pool.mutex_);
    pool.Queue(sprite, size, lock);
}

namespace {

// Complete's work; the slot is returned with the lock held, so a finished bitmap can be taken before
// another thread's budget trims it.
std::shared_ptr<Slot> CompleteLocked(Pool& pool, const std::shared_ptr<Sprite>& sprite, glm::ivec2 size,
                                     SpriteRasters::TimePoint drawUntil, std::unique_lock<std::mutex>& lock) {
    using R = SpriteRasters;
    std::shared_ptr<Slot> slot = pool.Queue(sprite, size, lock);
    const bool small = static_cast<int64_t>(size.x) * size.y <= R::kMaxPixelsInFrame;
    if (slot->state == Slot::State::Queued && drawUntil != R::kNoTime &&
        (drawUntil == R::kWaitForIt || (small && std::chrono::steady_clock::now() < drawUntil)))
        pool.DrawHere(*slot, lock);
    if (slot->state == Slot::State::Drawing && drawUntil == R::kWaitForIt) pool.WaitFor(*slot, lock);
    if (slot->state == Slot::State::Drawing && drawUntil != R::kNoTime)
        pool.WaitUntil(*slot, lock, drawUntil);
    return slot;
}

}  // namespace

bool SpriteRasters::Complete(const std::shared_ptr<Sprite>& sprite, glm::ivec2 size, TimePoint drawUntil) {
    if (!sprite || !sprite->IsDrawn() || size.x <= 0 || size.y <= 0) return true;
    Pool& pool = ThePool();
    std::unique_lock lock(pool.mutex_);
    return CompleteLocked(pool, sprite, size, drawUntil, lock)->state == Slot::State::Done;
}

std::optional<std::vector<uint32_t>> SpriteRasters::Take(const std::shared_ptr<Sprite>& sprite,
                                                         glm::ivec2 size, TimePoint drawUntil) {
    if (!sprite || size.x <= 0 || size.y <= 0) return std::nullopt;
    if (!sprite->IsDrawn()) return sprite->Pixels();
    Pool& pool = ThePool();
    std::unique_lock lock(pool.mutex_);
    std::shared_ptr<Slot> slot = CompleteLocked(pool, sprite, size, drawUntil, lock);
    if (slot->state != Slot::State::Done) return std::nullopt;
    // Another renderer may have taken it while this one waited: it is drawn again for this one.
    if (pool.Find(slot->key) != slot) return std::nullopt;
    std::vector<uint32_t> pixels = std::move(slot->pixels);
    pool.Forget(slot->key, pixels.size());
    return pixels;
}

size_t SpriteRasters::PendingCount() {
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex_);
    return pool.Pending();
}

bool SpriteRasters::IsKept(const std::shared_ptr<Sprite>& sprite, glm::ivec2 size) {
    if (!sprite) return false;
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex_);
    const std::shared_ptr<Slot> slot = pool.Find(Key{sprite->Id(), size.x, size.y});
    return slot && slot->state == Slot::State::Done;
}

void SpriteRasters::StopWorkers() {
    ThePool().Stop();
}

void SpriteRasters::Clear() {
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex_);
    pool.Clear();
}

}  // namespace engine
