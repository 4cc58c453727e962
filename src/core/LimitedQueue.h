#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <queue>

namespace core {

// A FIFO queue that records a limit and carries an owner's action. It enforces nothing itself:
// its owner decides what more than Limit items mean.
template <class T>
class LimitedQueue : public std::queue<T, std::deque<T>> {
public:
    explicit LimitedQueue(int32_t limit) : Limit(limit) {}
    int32_t Limit;
    std::function<void()> action;
};

}  // namespace core

using core::LimitedQueue;
