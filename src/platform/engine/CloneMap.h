#pragma once
#include <cstddef>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/Object.h"

namespace engine {

class Component;

// What Instantiate copied: each original object and component of the tree, and its copy. While the
// tree is copied this map records, and every handle to a scene object that gets copied (an
// engine::Ref, a Delegate bound to an object; alone or in containers) notes itself in it. Once the
// whole tree is copied, each noted handle whose target was copied is pointed at that copy, and a
// reference to anything outside the tree is left as it is. A component therefore keeps no list of
// the references it holds: the compiler's copy of its members is all it needs.
class CloneMap {
public:
    // How the map reaches a noted handle without knowing its type.
    struct HandleOps {
        // Points the handle at the copy of its target, when the target was copied.
        void (*retarget)(void* handle, const CloneMap& map);
        // The scene object the handle refers to now (nullptr when empty).
        const Object* (*target)(const void* handle);
        // Aims the handle at candidate when the handle's type can hold it; false otherwise. Null for
        // handles that cannot be aimed (delegates).
        bool (*aim)(void* handle, Object* candidate);
    };
    struct Noted {
        void* handle;
        const HandleOps* ops;
        const Component* owner;  // the copy being made when the handle was copied
    };

    // Aims a handle of one Ref type at a candidate of the right type (used by the checks that go over
    // every cloneable type); registered by each Ref type where its target type is complete.
    using Aimer = bool (*)(void* handle, Object* candidate);
    static bool RegisterAimer(const std::type_info& refType, Aimer aimer) {
        Aimers()[std::type_index(refType)] = aimer;
        return true;
    }
    static Aimer AimerOf(const std::type_info& refType) {
        auto it = Aimers().find(std::type_index(refType));
        return it == Aimers().end() ? nullptr : it->second;
    }

    CloneMap() = default;
    CloneMap(const CloneMap&) = delete;
    CloneMap& operator=(const CloneMap&) = delete;
    ~CloneMap() { StopRecording(); }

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

    // The map copied handles note themselves in now; none outside a copy.
    static CloneMap* Recording() { return recording_; }
    void StartRecording() {
        previous_ = recording_;
        recording_ = this;
    }
    void StopRecording() {
        if (recording_ == this) recording_ = previous_;
    }
    // The handles noted from mark on were copied with the component copy.
    size_t Mark() const { return noted_.size(); }
    void Attribute(size_t mark, const Component* copy) {
        for (size_t i = mark; i < noted_.size(); ++i) noted_[i].owner = copy;
    }

    void Note(void* handle, const HandleOps* ops) {
        auto [it, added] = notedAt_.try_emplace(handle, noted_.size());
        if (added)
            noted_.push_back({handle, ops, nullptr});
        else
            noted_[it->second].ops = ops;
    }
    // A noted handle moved elsewhere during the copy is noted where it went; one that was not noted
    // (a fresh member made empty) stays unnoted.
    void Moved(void* from, void* to) {
        auto it = notedAt_.find(from);
        if (it == notedAt_.end()) return;
        size_t at = it->second;
        notedAt_.erase(it);
        noted_[at].handle = to;
        notedAt_[to] = at;
    }
    // A noted handle that is destroyed before the copy ends (a temporary) is not retargeted.
    void Forget(void* handle) {
        auto it = notedAt_.find(handle);
        if (it == notedAt_.end()) return;
        noted_[it->second].ops = nullptr;
        notedAt_.erase(it);
    }

    // Points each noted handle at the copy of its target; called once, after recording stopped.
    void RetargetNoted() const {
        for (const Noted& n : noted_)
            if (n.ops) n.ops->retarget(n.handle, *this);
    }
    // The handles noted while the given copy was made, in the order they were copied.
    std::vector<Noted> NotedOf(const Component* copy) const {
        std::vector<Noted> out;
        for (const Noted& n : noted_)
            if (n.ops && n.owner == copy) out.push_back(n);
        return out;
    }

private:
    static std::unordered_map<std::type_index, Aimer>& Aimers() {
        static std::unordered_map<std::type_index, Aimer> aimers;
        return aimers;
    }

    std::unordered_map<const Object*, Object*> copies_;
    std::vector<Noted> noted_;
    std::unordered_map<void*, size_t> notedAt_;
    CloneMap* previous_ = nullptr;
    static inline thread_local CloneMap* recording_ = nullptr;
};

}  // namespace engine
