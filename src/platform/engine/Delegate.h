#pragma once
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "platform/engine/CloneMap.h"
#include "platform/engine/Object.h"

namespace engine {

template <class Sig>
class Delegate;

// A callable with identity: two delegates made from the same (object, member function) pair, or
// from the same free function, compare equal, so handlers can be removed by value as the game expects.
// A delegate made from a lambda is equal only to its own copies.
template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    // Free function.
    Delegate(R (*fn)(Args...)) : fn_(fn), target_(nullptr), method_(), kind_(fn ? Kind::Free : Kind::None) {
        if (fn) method_ = MethodKey::From(fn);
    }

    // Member function bound to an object.
    template <class T>
    Delegate(T* obj, R (T::*method)(Args...))
        : fn_([obj, method](Args... args) -> R { return (obj->*method)(std::forward<Args>(args)...); }),
          target_(obj),
          method_(MethodKey::From(method)),
          kind_(Kind::Member) {
        BindObject<T, decltype(method)>(obj);
    }
    template <class T>
    Delegate(const T* obj, R (T::*method)(Args...) const)
        : fn_([obj, method](Args... args) -> R { return (obj->*method)(std::forward<Args>(args)...); }),
          target_(obj),
          method_(MethodKey::From(method)),
          kind_(Kind::Member) {
        BindObject<const T, decltype(method)>(obj);
    }

    // Any other callable (lambdas): identity is the copy lineage.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Delegate> &&
                                                !std::is_pointer_v<std::decay_t<F>> &&
                                                std::is_invocable_r_v<R, F&, Args...>>>
    Delegate(F&& f) : fn_(std::forward<F>(f)), target_(nullptr), kind_(Kind::Lambda) {
        lineage_ = std::make_shared<int>(0);
    }

    // A copy made while Instantiate copies a tree notes itself in the copy's map (see CloneMap).
    Delegate(const Delegate& other)
        : fn_(other.fn_),
          target_(other.target_),
          method_(other.method_),
          kind_(other.kind_),
          lineage_(other.lineage_),
          object_(other.object_),
          rebind_(other.rebind_) {
        NoteCopy();
    }
    Delegate(Delegate&& other) noexcept = default;
    Delegate& operator=(const Delegate& other) {
        Delegate copy(other);
        *this = std::move(copy);
        NoteCopy();
        return *this;
    }
    Delegate& operator=(Delegate&& other) noexcept = default;
    ~Delegate() {
        if (CloneMap* map = CloneMap::Recording()) map->Forget(this);
    }

    R operator()(Args... args) const { return fn_(std::forward<Args>(args)...); }
    explicit operator bool() const { return kind_ != Kind::None && static_cast<bool>(fn_); }
    const void* Target() const { return target_; }

    bool operator==(const Delegate& other) const {
        if (kind_ != other.kind_) return false;
        switch (kind_) {
            case Kind::None:
                return true;
            case Kind::Lambda:
                return lineage_ == other.lineage_;
            default:
                return target_ == other.target_ && method_ == other.method_;
        }
    }
    bool operator!=(const Delegate& other) const { return !(*this == other); }

private:
    // Compares pointers to (member) functions by their bytes; works for any pointer-to-member layout.
    struct MethodKey {
        unsigned char bytes[2 * sizeof(void*)] = {};
        const std::type_info* type = nullptr;
        template <class P>
        static MethodKey From(P p) {
            static_assert(sizeof(P) <= sizeof(bytes));
            MethodKey k;
            std::memcpy(k.bytes, &p, sizeof(P));
            k.type = &typeid(P);
            return k;
        }
        bool operator==(const MethodKey& o) const {
            return type == o.type && std::memcmp(bytes, o.bytes, sizeof(bytes)) == 0;
        }
    };
    enum class Kind { None, Free, Member, Lambda };
    using Rebinder = Delegate (*)(const MethodKey& method, Object* target);

    template <class T, class P>
    void BindObject(T* obj) {
        if constexpr (std::is_base_of_v<Object, std::remove_const_t<T>>) {
            object_ = obj;
            rebind_ = [](const MethodKey& key, Object* target) {
                P method;
                std::memcpy(&method, key.bytes, sizeof(P));
                auto* typed = dynamic_cast<T*>(target);
                return typed ? Delegate(typed, method) : Delegate();
            };
        }
    }

    void NoteCopy() {
        if (!rebind_) return;
        if (CloneMap* map = CloneMap::Recording()) map->Note(this, &kCloneOps);
    }
    // A delegate bound to a scene object that Instantiate copied is bound again to the copy (the same
    // method on the copy's object); lambdas and free functions stay as they are.
    static void Retarget(void* handle, const CloneMap& map) {
        auto& self = *static_cast<Delegate*>(handle);
        if (Object* copy = map.Find(self.object_))
            if (Delegate rebound = self.rebind_(self.method_, copy)) self = std::move(rebound);
    }
    static const Object* TargetOf(const void* handle) {
        return static_cast<const Delegate*>(handle)->object_;
    }
    static constexpr CloneMap::HandleOps kCloneOps{&Retarget, &TargetOf, nullptr};

    std::function<R(Args...)> fn_;
    const void* target_ = nullptr;
    MethodKey method_{};
    Kind kind_ = Kind::None;
    std::shared_ptr<int> lineage_;
    const Object* object_ = nullptr;  // the target, when it is a scene object
    Rebinder rebind_ = nullptr;
};

}  // namespace engine
