#pragma once
#include <functional>

namespace engine::rx {

// The receiving end of an observable. Either callback may be empty.
template <class T>
struct Observer {
    std::function<void(const T&)> OnNext;
    std::function<void()> OnCompleted;
};

}  // namespace engine::rx
