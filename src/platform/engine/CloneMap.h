#pragma once
#include <type_traits>
#include <unordered_map>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace engine {

// What Instantiate copied: each original object and component of the tree, and its copy. Once the
// whole tree is copied, every copied component gets RemapReferences(map), so a reference into the
// original's tree lands on the same place in the copy; a reference to anything outside the tree is
// left as it is.
class CloneMap {
public:
    void Add(const Object* original, Object* copy) { copies_[original] = copy; }

    // The copy of original; none when original is not part of the copied tree.
    Object* Find(const Object* original) const {
        if (!original) return nullptr;
        auto it = copies_.find(original);
        return it == copies_.end() ? nullptr : it->second;
    }
    template <class T>
    T* CopyOf(const T* original) const {
        return dynamic_cast<T*>(Find(original));
    }

    // Points each reference at the copy of its target when the target was copied. Takes Refs, raw
    // pointers to scene objects, anything with a RemapReferences(const CloneMap&) member (listener lists,
    // delegates, small structs), and containers, maps and optionals of these.
    template <class... Xs>
    void Remap(Xs&... refs) const {
        (RemapOne(refs), ...);
    }

private:
    template <class X>
    struct IsRef : std::false_type {};
    template <class T>
    struct IsRef<Ref<T>> : std::true_type {};

    template <class X>
    void RemapOne(X& x) const {
        if constexpr (IsRef<X>::value) {
            if (auto* copy = CopyOf(x.Get())) x.Reset(copy);
        } else if constexpr (std::is_pointer_v<X>) {
            static_assert(std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<X>>>,
                          "only pointers to scene objects can be remapped");
            if (auto* copy = CopyOf(x)) x = copy;
        } else if constexpr (requires { x.RemapReferences(*this); }) {
            x.RemapReferences(*this);
        } else if constexpr (requires {
                                 x.has_value();
                                 *x;
                             }) {
            if (x.has_value()) RemapOne(*x);
        } else if constexpr (requires { x.begin()->second; }) {
            for (auto& entry : x) RemapOne(entry.second);
        } else if constexpr (requires {
                                 x.begin();
                                 x.end();
                             }) {
            for (auto& element : x) RemapOne(element);
        } else {
            static_assert(!sizeof(X), "CloneMap::Remap does not know how to remap this type");
        }
    }

    std::unordered_map<const Object*, Object*> copies_;
};

}  // namespace engine
