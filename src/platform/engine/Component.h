#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/ComponentType.h"
#include "platform/engine/Fresh.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"

namespace engine {

class CloneMap;
class GameObject;
class Transform;

// Base of every behaviour. Lifecycle: Awake (inside AddComponent, or at first activation), OnEnable,
// Start (before the first Update, never inside the creating code), Update, LateUpdate, OnDisable, OnDestroy.
class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* GetGameObject() const { return gameObject_; }
    Transform* GetTransform() const;

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Copy used by Instantiate; components that can be cloned override it (see TIBBELOT_CLONEABLE).
    virtual std::unique_ptr<Component> Clone() const;

    // Called when the component is destroyed, after OnDestroy.
    void AddOnDestroy(std::function<void()> fn);

    // Runs a routine owned by this component: it stops when the component is destroyed or its object
    // is deactivated. The routine's first step runs inside this call.
    template <class F>
    auto StartRoutine(F&& routine) {
        AmbientCancellation scope(NewRoutineToken());
        return Spawn(std::forward<F>(routine));
    }
    void StopAllRoutines();
    // Cancelled when this component is destroyed (not on deactivation).
    CancellationToken GetCancellationTokenOnDestroy();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

protected:
    // Copies the fields a clone keeps (enabled); identity, owner and routines are fresh.
    Component(const Component& other);

private:
    friend class GameObject;
    friend class Engine;
    friend class ComponentType;
    friend struct DestroyAccess;
    friend struct InstantiateAccess;

    std::shared_ptr<CancellationState> NewRoutineToken();

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool destroying_ = false;
    int updateSlot_ = -1;
    std::shared_ptr<CancellationState> routines_;
    std::shared_ptr<CancellationState> lifetime_;
    std::vector<std::function<void()>> onDestroy_;
    // The concrete type's id (see ComponentType), found at the first lookup.
    mutable std::atomic<int> typeId_{-1};
};

template <class T>
T* ComponentType::As(Component* c) {
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
        return c;
    } else {
        const int concrete = ConcreteId(c);
        const int wanted = Id<T>();
        if (concrete >= MaxTypes || wanted >= MaxTypes) return dynamic_cast<T*>(c);
        std::atomic<std::int8_t>& entry = Entry(concrete, wanted);
        std::int8_t known = entry.load(std::memory_order_relaxed);
        if (known == Unknown) {
            known = dynamic_cast<T*>(c) ? Yes : No;
            entry.store(known, std::memory_order_relaxed);
        }
        if (known == No) return nullptr;
        // Every object of one concrete type is a T or none is; a plain base is reached without a cast.
        if constexpr (requires(Component * p) { static_cast<T*>(p); })
            return static_cast<T*>(c);
        else
            return dynamic_cast<T*>(c);
    }
}

// Every component type that declares itself cloneable, for the checks that go over them all.
struct CloneableType {
    const char* name;
    const std::type_info* type;
    size_t size;
    // Adds a default-made one to the object; null for a type that has no default constructor.
    Component* (*addTo)(GameObject* object);
};
class Cloneables {
public:
    static const std::vector<CloneableType>& All() { return List(); }
    template <class T>
    static bool Register(const char* name) {
        Component* (*addTo)(GameObject*) = nullptr;
        if constexpr (std::is_default_constructible_v<T>) addTo = &AddTo<T>;
        List().push_back({name, &typeid(T), sizeof(T), addTo});
        return true;
    }

private:
    template <class T>
    static Component* AddTo(GameObject* object);
    static std::vector<CloneableType>& List() {
        static std::vector<CloneableType> list;
        return list;
    }
};

// Declares a component copyable by Instantiate. The copy is the compiler's member-wise copy: a
// component's configuration copies as it is, members that must start fresh say so with
// engine::Fresh where they are declared, and every engine::Ref and object-bound Delegate among the
// members is pointed into the copy by Instantiate (see CloneMap), so no list of references is kept.
#define TIBBELOT_CLONEABLE(Type)                                  \
    std::unique_ptr<::engine::Component> Clone() const override { \
        (void)tibbelotCloneable_;                                 \
        return std::make_unique<Type>(*this);                     \
    }                                                             \
    static inline const bool tibbelotCloneable_ = ::engine::Cloneables::Register<Type>(#Type);

}  // namespace engine

#include "platform/engine/GameObject.h"

namespace engine {
template <class T>
Component* Cloneables::AddTo(GameObject* object) {
    return object->AddComponent<T>();
}
template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_ ? gameObject_->GetComponentInParent<T>() : nullptr;
}
}  // namespace engine
