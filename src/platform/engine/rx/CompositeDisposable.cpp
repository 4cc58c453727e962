#include "platform/engine/rx/CompositeDisposable.h"

#include <utility>

namespace engine::rx {

CompositeDisposable& CompositeDisposable::operator=(CompositeDisposable&& other) noexcept {
    if (this != &other) {
        Dispose();
        items_ = std::move(other.items_);
        other.items_.clear();
    }
    return *this;
}

CompositeDisposable::~CompositeDisposable() {
    Dispose();
}

void CompositeDisposable::Add(Subscription subscription) {
    if (subscription) items_.push_back(std::move(subscription));
}

void CompositeDisposable::Dispose() {
    // Taken out first: ending a subscription may run code that adds to or disposes this bag again.
    auto items = std::move(items_);
    items_.clear();
    for (auto& item : items) item.Dispose();
}

}  // namespace engine::rx
