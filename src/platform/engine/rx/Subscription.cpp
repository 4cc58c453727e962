#include "platform/engine/rx/Subscription.h"

#include "platform/engine/rx/CompositeDisposable.h"

namespace engine::rx {

Subscription::Subscription(std::function<void()> dispose) : dispose_(std::move(dispose)) {}

Subscription::Subscription(Subscription&& other) noexcept : dispose_(std::move(other.dispose_)) {
    other.dispose_ = nullptr;
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        Dispose();
        dispose_ = std::move(other.dispose_);
        other.dispose_ = nullptr;
    }
    return *this;
}

Subscription::~Subscription() {
    Dispose();
}

void Subscription::Dispose() {
    // Cleared before the call so a disposer that reaches this handle again finds nothing to do.
    auto dispose = std::move(dispose_);
    dispose_ = nullptr;
    if (dispose) dispose();
}

void Subscription::AddTo(CompositeDisposable& group) {
    group.Add(std::move(*this));
}

}  // namespace engine::rx
