/*
 * Gives each object a fresh id and its own alive flag, which the destructor sets to false for
 * remaining holders.
 */
#include "platform/engine/Object.h"

namespace engine {

namespace {
int g_nextInstanceId = 1;
}

Object::Object() : Object(std::string{}) {}

Object::Object(std::string name)
    : name_(std::move(name)), instanceId_(g_nextInstanceId++), alive_(std::make_shared<bool>(true)) {}

Object::Object(const Object& other) : Object(other.name_) {}

Object::~Object() { *alive_ = false; }

}  // namespace engine
