#pragma once
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>

#include "platform/engine/CloneMap.h"
#include "platform/engine/Object.h"

namespace engine {

// A weak handle to a scene object: reads empty once its target is destroyed. A Ref copied while
// Instantiate copies a tree notes itself in the copy's map, so it ends up pointing at the copy of its
// target when that target was copied too.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : alive_(other.alive_), ptr_(other.ptr_), object_(other.object_) {
        NoteCopy();
    }
    Ref(const Ref& other) : alive_(other.alive_), ptr_(other.ptr_), object_(other.object_) { NoteCopy(); }
    Ref(Ref&& other) noexcept : alive_(std::move(other.alive_)), ptr_(other.ptr_), object_(other.object_) {
        NoteMove(other);
    }
    Ref& operator=(const Ref& other) {
        alive_ = other.alive_;
        ptr_ = other.ptr_;
        object_ = other.object_;
        NoteCopy();
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        alive_ = std::move(other.alive_);
        ptr_ = other.ptr_;
        object_ = other.object_;
        NoteMove(other);
        return *this;
    }
    ~Ref() {
        if (CloneMap* map = CloneMap::Recording()) map->Forget(this);
    }

    void Reset(T* target = nullptr) {
        (void)AimerRegistration::registered;
        if (target && !target->IsDestroyed()) {
            alive_ = target->AliveToken();
            ptr_ = target;
            object_ = target;
        } else {
            alive_.reset();
            ptr_ = nullptr;
            object_ = nullptr;
        }
    }

    T* Get() const { return (alive_ && *alive_) ? ptr_ : nullptr; }
    // Reaching through an empty handle is a programming error, reported as one (the frame loop logs
    // it with the object whose callback did it) instead of touching freed memory.
    T* operator->() const { return std::addressof(Target()); }
    T& operator*() const { return Target(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Get() == other.Get();
    }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    template <class U>
    friend class Ref;
    T& Target() const {
        T* target = Get();
        if (!target)
            throw std::logic_error(
                "Dereferencing an empty engine::Ref: its target was never set or is destroyed");
        return *target;
    }

    // The copy phase may copy a Ref where T is only declared, so retargeting works on the target's
    // Object part: the copy has the target's own type, so T sits at the same offset in it.
    void NoteCopy() {
        if (CloneMap* map = CloneMap::Recording()) map->Note(this, &kCloneOps);
    }
    void NoteMove(Ref& from) {
        if (CloneMap* map = CloneMap::Recording()) map->Moved(&from, this);
    }
    static void Retarget(void* handle, const CloneMap& map) {
        auto& ref = *static_cast<Ref*>(handle);
        if (!ref.Get()) return;
        Object* copy = map.Find(ref.object_);
        if (!copy) return;
        const auto offset =
            reinterpret_cast<const char*>(ref.ptr_) - reinterpret_cast<const char*>(ref.object_);
        ref.ptr_ = reinterpret_cast<T*>(reinterpret_cast<char*>(copy) + offset);
        ref.object_ = copy;
        ref.alive_ = copy->AliveToken();
    }
    static const Object* TargetOf(const void* handle) {
        const auto& ref = *static_cast<const Ref*>(handle);
        return ref.Get() ? ref.object_ : nullptr;
    }
    static bool Aim(void* handle, Object* candidate) {
        auto aim = CloneMap::AimerOf(typeid(Ref));
        return aim && aim(handle, candidate);
    }
    static constexpr CloneMap::HandleOps kCloneOps{&Retarget, &TargetOf, &Aim};

    // Where T is complete (every Reset), Refs of this type become aimable by the clone checks.
    struct AimerRegistration {
        static bool AimAt(void* handle, Object* candidate) {
            auto* typed = dynamic_cast<T*>(candidate);
            if (!typed) return false;
            static_cast<Ref*>(handle)->Reset(typed);
            return true;
        }
        static inline const bool registered = CloneMap::RegisterAimer(typeid(Ref), &AimAt);
    };

    std::shared_ptr<bool> alive_;
    T* ptr_ = nullptr;
    const Object* object_ = nullptr;  // the target as an Object
};

template <class T>
Ref<T> MakeRef(T* target) {
    return Ref<T>(target);
}

}  // namespace engine
