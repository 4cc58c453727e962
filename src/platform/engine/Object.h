#pragma once
#include <memory>
#include <string>
#include <string_view>
#include "platform/engine/LayoutInputs.h"

namespace engine {

// Base of everything that lives in a scene. The alive token is shared with every Ref
// so a destroyed object reads as absent without dangling pointers.
class Object {
public:
    Object();
    explicit Object(std::string name);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int GetInstanceID() const { return instanceId_; }

    // True once the object has been destroyed (its memory may still exist until the end of the frame).
    bool IsDestroyed() const { return !*alive_; }
    const std::shared_ptr<bool>& AliveToken() const { return alive_; }

protected:
    friend class GameObject;
    friend class Engine;
    // A copy is a new object: same name, fresh identity.
    Object(const Object& other);
    void MarkDestroyed() {
        *alive_ = false;
        LayoutInputs::Changed();
    }

private:
    std::string name_;
    int instanceId_;
    std::shared_ptr<bool> alive_;
};

}  // namespace engine
