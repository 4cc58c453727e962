#pragma once
#include <cstddef>
#include <type_traits>
#include <utility>

#include "platform/engine/CloneMap.h"

namespace engine {

// A member that a copy made by Instantiate does not take over: running state (a routine or tween
// handle, a subscription, a cache, a flag set while playing) that a copy starts afresh, as a new
// component would. Everything else a component holds is its configuration and copies member-wise.
// In Instantiate's copy, a plain value (numbers, flags, vectors) starts from the value the member was
// made with, anything else (containers, handles, callbacks) starts empty. Any other copy of the
// member is an ordinary copy of its value.
// Whether T can really be copied: the standard containers say yes even when their elements cannot.
template <class T>
constexpr bool kCopyable = std::is_copy_constructible_v<T>;
template <class T>
requires requires {
    typename T::allocator_type;
}
constexpr bool kCopyable<T> = std::is_copy_constructible_v<T> && kCopyable<typename T::value_type>;
template <class K, class V>
constexpr bool kCopyable<std::pair<const K, V>> = kCopyable<K>&& kCopyable<V>;

template <class T, class = void>
class Fresh;

// Numbers, flags, enums and pointers.
template <class T>
class Fresh<T, std::enable_if_t<!std::is_class_v<T>>> {
public:
    Fresh() = default;
    Fresh(T value) : value_(value), initial_(value) {}
    Fresh(const Fresh& other)
        : value_(CloneMap::Recording() ? other.initial_ : other.value_), initial_(other.initial_) {}
    // Assigning one member from another moves the value only (a copy of the component never assigns).
    Fresh& operator=(const Fresh& other) {
        value_ = other.value_;
        return *this;
    }
    Fresh& operator=(T value) {
        value_ = value;
        return *this;
    }

    operator T&() { return value_; }
    operator const T&() const { return value_; }
    T operator->() const requires std::is_pointer_v<T> { return value_; }

private:
    T value_{};
    T initial_{};
};

// Plain value structs (vectors, quaternions, small records).
template <class T>
class Fresh<T, std::enable_if_t<std::is_class_v<T> && std::is_trivially_copyable_v<T>>> : public T {
public:
    using T::T;
    Fresh() : T() {}
    Fresh(const T& value) : T(value) {}
    Fresh(const Fresh& other)
        : T(CloneMap::Recording() ? other.initial_ : static_cast<const T&>(other)),
          initial_(other.initial_) {}
    Fresh& operator=(const Fresh& other) {
        T::operator=(other);
        return *this;
    }
    template <class U>
    requires(!std::is_same_v<std::remove_cvref_t<U>, Fresh> && std::is_assignable_v<T&, U>) Fresh& operator=(
        U&& value) {
        T::operator=(std::forward<U>(value));
        return *this;
    }

private:
    T initial_{static_cast<const T&>(*this)};
};

// Containers, handles, callbacks.
template <class T>
class Fresh<T, std::enable_if_t<std::is_class_v<T> && !std::is_trivially_copyable_v<T>>> : public T {
public:
    using T::T;
    Fresh() = default;
    Fresh(const T& value) : T(value) {}
    Fresh(T&& value) : T(std::move(value)) {}
    Fresh(const Fresh& other) : T(CopyOf(other)) {}
    Fresh(Fresh&&) = default;
    Fresh& operator=(const Fresh& other) {
        T::operator=(other);
        return *this;
    }
    Fresh& operator=(Fresh&&) = default;
    template <class U>
    requires(!std::is_same_v<std::remove_cvref_t<U>, Fresh> && std::is_assignable_v<T&, U>) Fresh& operator=(
        U&& value) {
        T::operator=(std::forward<U>(value));
        return *this;
    }

private:
    static T CopyOf(const Fresh& other) {
        if constexpr (kCopyable<T>)
            if (!CloneMap::Recording()) return T(static_cast<const T&>(other));
        return Empty();
    }
    // A handle that has an empty form (made from nullptr) starts as that, not as a new default one;
    // text is never made from nullptr.
    static T Empty() {
        if constexpr (std::is_constructible_v<T, std::nullptr_t> && !std::is_constructible_v<T, const char*>)
            return T(nullptr);
        else
            return T();
    }
};

}  // namespace engine
