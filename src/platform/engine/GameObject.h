#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Object.h"

namespace engine {

class CloneMap;
class Component;
class Transform;
class Scene;

// A node of a scene: name, tag, layer, active flag, ordered children and components.
// Objects are owned by their parent, or by their scene when they are roots.
class GameObject final : public Object {
public:
    // Creates an object in the active scene (or under parent) with a plain Transform.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    ~GameObject() override;

    Transform* GetTransform() const { return transform_; }
    Scene* GetScene() const;

    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // Adding a Transform subtype replaces the object's transform (as a UI object's RectTransform does).
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    GameObject* Parent() const { return parent_; }
    // Moves this object under parent (nullptr: a root of its scene), at the end of the sibling list.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    size_t ChildCount() const { return children_.size(); }
    GameObject* GetChild(size_t index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // A direct child by name, or a descendant by slash path ("Panel/Button/Label").
    GameObject* Find(std::string_view path) const;
    // The first descendant with this name, depth first.
    GameObject* FindDeep(std::string_view name) const;
    std::string HierarchyPath() const;

    void AddOnDestroy(std::function<void()> fn);

    // Internal to the engine.
    void AttachComponent(std::unique_ptr<Component> c);
    bool IsPendingDestroy() const { return pendingDestroy_; }

private:
    friend class Engine;
    friend class Scene;
    friend struct DestroyAccess;
    friend struct InstantiateAccess;
    friend class SceneManager;
    friend GameObject* Instantiate(const GameObject*, GameObject*);
    friend GameObject* Instantiate(const GameObject*, GameObject*, CloneMap&);
    friend void Destroy(Object*, float);
    explicit GameObject(std::string name);

    void ReplaceTransform(std::unique_ptr<Component> t, Transform* typed);
    void PropagateActivation(bool nowActive);
    void CollectInChildren(const std::function<void(Component*)>& fn, bool includeInactive) const;
    std::unique_ptr<GameObject> DetachFromOwner();
    void AdoptTo(Scene* scene, GameObject* parent, std::unique_ptr<GameObject> self);

    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool pendingDestroy_ = false;
    Transform* transform_ = nullptr;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::function<void()>> onDestroy_;
};

// Deferred to the end of the frame; a GameObject takes its whole tree with it.
void Destroy(Object* obj);
void Destroy(Object* obj, float delaySeconds);
void DestroyImmediate(Object* obj);
// Deep copy of a tree; every component must be cloneable. Returns the copy under parent (or as a root).
GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);
// The same, and map tells what was copied: each original and its copy, and the handles retargeted.
GameObject* Instantiate(const GameObject* original, GameObject* parent, CloneMap& map);
template <class T>
T* Instantiate(const T* componentOnOriginal, GameObject* parent = nullptr);
void DontDestroyOnLoad(GameObject* obj);
bool IsDontDestroyOnLoad(const GameObject* obj);

template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

}  // namespace engine

#include "platform/engine/GameObject.inl"
