#pragma once
// Template members of GameObject; included at the end of GameObject.h.
#include "platform/engine/Component.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"

namespace engine {

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    if constexpr (std::is_base_of_v<Transform, T>) {
        ReplaceTransform(std::move(owned), raw);
    } else {
        AttachComponent(std::move(owned));
    }
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (!c->IsDestroyed())
            if (T* t = ComponentType::As<T>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (!c->IsDestroyed())
            if (T* t = ComponentType::As<T>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    CollectInChildren(
        [&](Component* c) {
            if (!found) found = ComponentType::As<T>(c);
        },
        includeInactive);
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(
        [&](Component* c) {
            if (T* t = ComponentType::As<T>(c)) out.push_back(t);
        },
        includeInactive);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* Instantiate(const T* componentOnOriginal, GameObject* parent) {
    if (!componentOnOriginal) return nullptr;
    const GameObject* src = componentOnOriginal->GetGameObject();
    // Find the same component by its position among the source object's components.
    size_t index = 0;
    for (size_t i = 0; i < src->Components().size(); ++i)
        if (src->Components()[i].get() == componentOnOriginal) index = i;
    GameObject* copy = Instantiate(src, parent);
    return copy ? dynamic_cast<T*>(copy->Components()[index].get()) : nullptr;
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    SceneManager::ForEachLoadedObject([&](GameObject* g) {
        if (found || (!includeInactive && !g->ActiveInHierarchy())) return;
        if (auto* t = g->GetComponent<T>()) {
            if (includeInactive || static_cast<Component*>(t)->IsEnabled()) found = t;
        }
    });
    return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    SceneManager::ForEachLoadedObject([&](GameObject* g) {
        if (!includeInactive && !g->ActiveInHierarchy()) return;
        for (T* t : g->GetComponents<T>()) out.push_back(t);
    });
    return out;
}

}  // namespace engine
