#pragma once
#include <cstdint>

namespace core {

// The index of one render layer, set with the scene data.
struct SingleLayerIndex {
    std::int32_t layerIndex = 0;
    std::int32_t LayerIndex() const { return layerIndex; }
};

}  // namespace core

using core::SingleLayerIndex;
