#pragma once
#include <optional>
#include <type_traits>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

// A scene reference held by a UI component that Instantiate copies: when the component is copied
// with its tree, a target inside the original's tree must become the same place in the copy, not stay
// on the original. The owner's copy constructor calls CopiedFrom with the original's object; the copy
// calls Resolve with its own object once the tree is complete (Awake). Targets outside the tree are
// shared as they are.
template <class T>
class TreeRef {
public:
    TreeRef() = default;
    TreeRef(T* target) : ref_(target) {}

    T* Get() const { return ref_.Get(); }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset(T* target = nullptr) {
        ref_.Reset(target);
        path_.reset();
    }

    static TreeRef CopiedFrom(const TreeRef& other, const engine::GameObject* originalRoot) {
        TreeRef copy;
        copy.path_ = other.path_;  // not resolved yet on the original: the copy mirrors its tree
        if (copy.path_) return copy;
        const T* target = other.Get();
        if (!target) return copy;
        std::vector<size_t> path;
        for (const engine::GameObject* g = ObjectOf(target); g; g = g->Parent()) {
            if (g == originalRoot) {
                copy.path_ = std::move(path);
                return copy;
            }
            if (!g->Parent()) break;
            path.insert(path.begin(), static_cast<size_t>(g->GetSiblingIndex()));
        }
        copy.ref_ = other.ref_;
        return copy;
    }

    void Resolve(engine::GameObject* root) {
        if (!path_) return;
        engine::GameObject* g = root;
        for (size_t index : *path_) {
            if (!g || index >= g->ChildCount()) {
                g = nullptr;
                break;
            }
            g = g->GetChild(index);
        }
        path_.reset();
        if (!g) return;
        if constexpr (std::is_same_v<T, engine::GameObject>)
            ref_.Reset(g);
        else
            ref_.Reset(g->GetComponent<T>());
    }

private:
    static const engine::GameObject* ObjectOf(const T* target) {
        if constexpr (std::is_same_v<T, engine::GameObject>)
            return target;
        else
            return target->GetGameObject();
    }

    engine::Ref<T> ref_;
    std::optional<std::vector<size_t>> path_;
};
