#pragma once
#include <functional>
#include <memory>
#include <vector>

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
    // Called on a copy made by Instantiate once its whole tree is copied, before any of it wakes: a
    // component that holds references to scene objects (Refs, listeners bound to objects) passes them
    // to map.Remap, so those inside the copied tree point at the copy's own parts. A copy constructor
    // therefore copies such references as they are.
    virtual void RemapReferences(const CloneMap& /*map*/) {}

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
};

#define TIBBELOT_CLONEABLE(Type)                                  \
    std::unique_ptr<::engine::Component> Clone() const override { \
        return std::make_unique<Type>(*this);                     \
    }

}  // namespace engine

#include "platform/engine/GameObject.h"

namespace engine {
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
