#pragma once

namespace engine::rx {

// Two consecutive values of a stream, as emitted by Pairwise.
template <class T>
struct Pair {
    T Previous;
    T Current;
    bool operator==(const Pair&) const = default;
};

}  // namespace engine::rx
