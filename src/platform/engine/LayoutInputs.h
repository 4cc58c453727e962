#pragma once
#include <atomic>
#include <cstdint>

namespace engine {

// Counts the changes to what the UI's layouts read: the hierarchy, activations, components and their
// enabling, rects, layout settings, sprite sizes. The layout phase lays the UI out again only when the
// count moved since its last pass (see LayoutRebuilder). Whatever changes such an input says so here,
// and only when the value really changed.
class LayoutInputs {
public:
    static void Changed() { generation_.fetch_add(1, std::memory_order_relaxed); }
    static std::uint64_t Generation() { return generation_.load(std::memory_order_relaxed); }

private:
    static std::atomic<std::uint64_t> generation_;
};

}  // namespace engine
