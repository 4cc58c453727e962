#pragma once
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "platform/engine/Object.h"

namespace engine {

// A weak handle to a scene object: reads empty once its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : alive_(other.alive_), ptr_(other.ptr_) {}

    void Reset(T* target = nullptr) {
        if (target && !target->IsDestroyed()) {
            alive_ = target->AliveToken();
            ptr_ = target;
        } else {
            alive_.reset();
            ptr_ = nullptr;
        }
    }

    T* Get() const { return (alive_ && *alive_) ? ptr_ : nullptr; }
    // Reaching through an empty handle is a programming error, reported as one (the frame loop logs
    // it with the object whose callback did it) instead of touching freed memory.
    T* operator->() const { return std::addressof(Target()); }
    T& operator*() const { return Target(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Get() == other.Get();
    }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    template <class U>
    friend class Ref;
    T& Target() const {
        T* target = Get();
        if (!target)
            throw std::logic_error(
                "Dereferencing an empty engine::Ref: its target was never set or is destroyed");
        return *target;
    }

    std::shared_ptr<bool> alive_;
    T* ptr_ = nullptr;
};

template <class T>
Ref<T> MakeRef(T* target) {
    return Ref<T>(target);
}

}  // namespace engine
