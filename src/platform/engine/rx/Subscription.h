#pragma once
#include <concepts>
#include <functional>
#include <memory>
#include <utility>

namespace engine::rx {

class CompositeDisposable;

// Anything that can run a callback when it is destroyed (components and scene objects).
template <class Owner>
concept DestroyNotifier = requires(Owner& owner, std::function<void()> callback) {
    owner.AddOnDestroy(std::move(callback));
};

// Owns the end of one subscription. Move-only; destruction disposes, so a subscription that
// nobody keeps ends at once (hence [[nodiscard]]). Disposing twice, or after the source is gone,
// does nothing.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> dispose);
    Subscription(Subscription&& other) noexcept;
    // Disposes what this handle held before taking the other one.
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription();

    void Dispose();
    // True while there is still something to dispose (false for an empty or disposed handle).
    explicit operator bool() const { return static_cast<bool>(dispose_); }

    // Hands the subscription to the owner: it ends when the owner is destroyed. This handle is
    // left empty.
    template <DestroyNotifier Owner>
    void AddTo(Owner& owner) {
        if (!dispose_) return;
        // std::function needs a copyable callable, so the move-only handle travels in a shared_ptr;
        // if the owner drops the callback without running it, the handle's destructor still disposes.
        auto held = std::make_shared<Subscription>(std::move(*this));
        owner.AddOnDestroy([held] { held->Dispose(); });
    }
    void AddTo(CompositeDisposable& group);

private:
    std::function<void()> dispose_;
};

}  // namespace engine::rx
