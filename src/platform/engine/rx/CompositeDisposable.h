#pragma once
#include <cstddef>
#include <vector>

#include "platform/engine/rx/Subscription.h"

namespace engine::rx {

// A bag of subscriptions that end together. Dispose ends them all and empties the bag, which stays
// usable (a component that unsubscribes on disable subscribes again on enable). Destruction disposes.
class CompositeDisposable {
public:
    CompositeDisposable() = default;
    CompositeDisposable(CompositeDisposable&& other) noexcept = default;
    // Disposes what this bag held before taking the other one's.
    CompositeDisposable& operator=(CompositeDisposable&& other) noexcept;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;
    ~CompositeDisposable();

    void Add(Subscription subscription);
    void Dispose();
    std::size_t Count() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }

private:
    std::vector<Subscription> items_;
};

}  // namespace engine::rx
