#pragma once
#include <string_view>
#include <type_traits>
#include <typeindex>

namespace core {

// The one way a lower layer reaches a service of a higher layer. Each service is an interface
// declared by the lower layer, with a static Null() that answers "off / none / not available".
// Get<I>() returns the registered implementation, or I::Null() while none is registered, so a
// missing service behaves the same everywhere: the Null object, never a throw, never a skip.
class Services {
public:
    template <class I>
    static I& Get() {
        if (void* impl = Find(typeid(I))) return *static_cast<I*>(impl);
        return I::Null();
    }
    // Replaces whatever was registered for I. The caller keeps impl alive while it is registered.
    template <class I>
    static void Register(std::type_identity_t<I>* impl) {
        Set(typeid(I), impl);
    }
    // Removes impl when it is the one registered (a later registration is left alone);
    // with no argument, removes whatever is registered for I.
    template <class I>
    static void Unregister(std::type_identity_t<I>* impl = nullptr) {
        Remove(typeid(I), impl);
    }
    template <class I>
    static bool IsRegistered() {
        return Find(typeid(I)) != nullptr;
    }
    // Forgets every registration and which Null objects have already reported themselves.
    static void Clear();

    // A Null object's report, once per interface and operation: the service's owner has not
    // registered, so the operation did nothing.
    static void LogMissing(std::string_view interfaceName, std::string_view operation);

private:
    static void* Find(std::type_index type);
    static void Set(std::type_index type, void* impl);
    static void Remove(std::type_index type, void* impl);
};

}  // namespace core
