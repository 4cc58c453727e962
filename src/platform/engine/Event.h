#pragma once
#include <algorithm>
#include <vector>

#include "platform/engine/Delegate.h"

namespace engine {

// A multicast event. Invocation runs over a snapshot so a handler may add or remove handlers,
// itself included. Order is registration order.
template <class... Args>
class Event {
public:
    using Handler = Delegate<void(Args...)>;

    void Add(const Handler& h) {
        if (h) handlers_.push_back(h);
    }
    // Adds the handler after removing an equal one, so it is never registered twice.
    void AddUnique(const Handler& h) {
        Remove(h);
        Add(h);
    }
    bool Remove(const Handler& h) {
        auto it = std::find(handlers_.begin(), handlers_.end(), h);
        if (it == handlers_.end()) return false;
        handlers_.erase(it);
        return true;
    }
    void Clear() { handlers_.clear(); }
    bool Empty() const { return handlers_.empty(); }
    size_t Count() const { return handlers_.size(); }

    void Invoke(Args... args) const {
        if (handlers_.empty()) return;
        auto snapshot = handlers_;
        for (auto& h : snapshot) h(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    Event& operator+=(const Handler& h) {
        Add(h);
        return *this;
    }
    Event& operator-=(const Handler& h) {
        Remove(h);
        return *this;
    }

private:
    std::vector<Handler> handlers_;
};

}  // namespace engine
