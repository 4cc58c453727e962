#pragma once
#include <cstdint>
#include <random>
#include <vector>

namespace core {

// The game's random source for picks and draws. One generator for the process (main thread only);
// tests seed it to make draws repeatable.
class RandomUtil {
public:
    static std::mt19937& Generator();
    static void Seed(std::uint32_t seed);
    // Uniform in [min, max); min when the range is empty.
    static int Range(int min, int max);

    // One of `values`, each chosen with its integer weight. When no weight is positive the first value
    // wins. Throws std::invalid_argument when the lists differ in length or are empty.
    static int SelectRandomWithWeight(const std::vector<int>& values, const std::vector<int>& weights);
};

}  // namespace core

using core::RandomUtil;
