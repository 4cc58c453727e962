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

// What both class forms share: T's own interface, and assignment of T's values.
template <class T>
class FreshClass : public T {
public:
    using T::T;
    FreshClass() : T() {}
    FreshClass(const T& value) : T(value) {}
    FreshClass(T&& value) : T(std::move(value)) {}
    // Makes T in place from make's result, so a fresh handle is never a moved (and noted) copy.
    template <class Make>
    FreshClass(std::in_place_t, Make make) : T(make()) {}
    template <class U>
    requires(!std::is_base_of_v<FreshClass, std::remove_cvref_t<U>> &&
             std::is_assignable_v<T&, U>) FreshClass&
    operator=(U&& value) {
        T::operator=(std::forward<U>(value));
        return *this;
    }
};

// Plain value structs (vectors, quaternions, small records).
template <class T>
class Fresh<T, std::enable_if_t<std::is_class_v<T> && std::is_trivially_copyable_v<T>>>
    : public FreshClass<T> {
public:
    using FreshClass<T>::FreshClass;
    Fresh() = default;
    Fresh(const Fresh& other)
        : FreshClass<T>(CloneMap::Recording() ? other.initial_ : static_cast<const T&>(other)),
          initial_(other.initial_) {}
    Fresh& operator=(const Fresh&) = default;

private:
    T initial_{static_cast<const T&>(*this)};
};

// Containers, handles, callbacks.
template <class T>
class Fresh<T, std::enable_if_t<std::is_class_v<T> && !std::is_trivially_copyable_v<T>>>
    : public FreshClass<T> {
public:
    using FreshClass<T>::FreshClass;
    Fresh() = default;
    Fresh(const Fresh& other) : FreshClass<T>(std::in_place, [&other] { return CopyOf(other); }) {}
    Fresh(Fresh&&) = default;
    Fresh& operator=(const Fresh&) = default;
    Fresh& operator=(Fresh&&) = default;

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
