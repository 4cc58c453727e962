#pragma once
#include <atomic>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {

class Component;

// Finds components by a small type id instead of a dynamic_cast per component looked at: whether a
// component of one concrete type is a T is worked out once per pair of types and remembered, so a
// lookup is a table read. Types past the table's reach fall back to the cast.
class ComponentType {
public:
    // The id of a type, the same for the type asked for and a component's concrete type.
    template <class T>
    static int Id() {
        static const int id = IdOf(typeid(T));
        return id;
    }
    static int IdOf(const std::type_info& type);

    // c as a T, or nullptr when it is not one.
    template <class T>
    static T* As(Component* c);

private:
    static constexpr int MaxTypes = 1024;
    enum : std::int8_t { Unknown = 0, No = 1, Yes = 2 };
    static std::atomic<std::int8_t>& Entry(int concrete, int wanted);
    static int ConcreteId(const Component* c);
};

}  // namespace engine
