#pragma once
#include <string>

#include "platform/device/Application.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace core {

// Base of the process-wide services. Instance finds or creates the one component; it survives scene
// loads, and a later duplicate destroys its own object when it is created. T declares
// `static constexpr std::string_view TypeName` with its full, namespace-qualified name.
template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        if (!engine::Application::IsPlaying()) return nullptr;
        if (T* t = s_instance.Get(); t && t->GetGameObject() && !t->GetGameObject()->IsDestroyed()) return t;
        s_instance.Reset();
        if (T* found = engine::FindObjectOfType<T>()) {
            s_instance.Reset(found);
            if (!engine::IsDontDestroyOnLoad(found->GetGameObject())) engine::DontDestroyOnLoad(found->GetGameObject());
            return found;
        }
        auto* go = engine::GameObject::Create(std::string(T::TypeName) + " (Singleton)");
        T* created = go->AddComponent<T>();
        s_instance.Reset(created);
        engine::DontDestroyOnLoad(go);
        return created;
    }
    static bool HasInstance() { return static_cast<bool>(s_instance); }

protected:
    // The creation handler. Overrides call it first and stop when IsDestroyed() turned true
    // (a duplicate that removed itself).
    void Awake() override {
        T* self = static_cast<T*>(this);
        if (!s_instance) {
            s_instance.Reset(self);
            engine::DontDestroyOnLoad(GetGameObject());
        } else if (s_instance.Get() != self) {
            engine::DestroyImmediate(GetGameObject());
        }
    }

private:
    static inline engine::Ref<T> s_instance;
};

// A singleton that does not survive scene loads; its object is named with the short type name.
template <class T>
class AbstractSingleton : public engine::Component {
public:
    static T* Instance() {
        if (T* t = s_Instance.Get()) return t;
        if (T* found = engine::FindObjectOfType<T>()) {
            s_Instance.Reset(found);
            return found;
        }
        std::string_view full = T::TypeName;
        size_t dot = full.rfind('.');
        auto* go = engine::GameObject::Create(std::string(dot == std::string_view::npos ? full : full.substr(dot + 1)));
        return go->AddComponent<T>();
    }

protected:
    void Awake() override {
        if (s_Instance) {
            engine::DestroyImmediate(GetGameObject());
            return;
        }
        s_Instance.Reset(static_cast<T*>(this));
    }

private:
    static inline engine::Ref<T> s_Instance;
};

}  // namespace core

// The game's code names these without a namespace.
using core::AbstractSingleton;
using core::Singleton;
