#pragma once
#include <algorithm>
#include <exception>
#include <vector>

#include "platform/engine/Delegate.h"
#include "platform/engine/Engine.h"

namespace engine {

// A widget's listener list. Persistent listeners are the ones a scene wires when it builds the
// widget; listeners added by code at run time can be removed (one by one or all at once) without
// touching those. Persistent ones run first, then the run-time ones, each in the order added. A
// listener that throws is logged and the others still run. Copies (Instantiate) keep only the
// persistent listeners, as run-time ones belong to whoever added them; a copied persistent listener
// bound to an object of the copied tree is bound to that object's copy.
template <class... Args>
class UIEvent {
public:
    using Listener = Delegate<void(Args...)>;

    UIEvent() = default;
    UIEvent(const UIEvent& other) : persistent_(other.persistent_) {}
    UIEvent& operator=(const UIEvent& other) {
        persistent_ = other.persistent_;
        runtime_.clear();
        return *this;
    }

    void AddListener(const Listener& l) {
        if (l) runtime_.push_back(l);
    }
    // Removes the first run-time listener equal to l; persistent ones are never removed this way.
    bool RemoveListener(const Listener& l) {
        auto it = std::find(runtime_.begin(), runtime_.end(), l);
        if (it == runtime_.end()) return false;
        runtime_.erase(it);
        return true;
    }
    void RemoveAllListeners() { runtime_.clear(); }

    // The scene's wiring.
    void AddPersistentListener(const Listener& l) {
        if (l) persistent_.push_back(l);
    }
    size_t GetPersistentEventCount() const { return persistent_.size(); }
    size_t RuntimeListenerCount() const { return runtime_.size(); }

    void Invoke(Args... args) const {
        // Snapshot: a listener may add or remove listeners.
        std::vector<Listener> calls = persistent_;
        calls.insert(calls.end(), runtime_.begin(), runtime_.end());
        for (const Listener& l : calls) {
            try {
                l(args...);
            } catch (const std::exception& e) {
                Engine::ReportException(e, nullptr);
            }
        }
    }

private:
    std::vector<Listener> persistent_;
    std::vector<Listener> runtime_;
};

}  // namespace engine
