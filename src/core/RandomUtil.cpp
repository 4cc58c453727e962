/*
 * Draws everything from one generator, randomly seeded on first use, so a call to Seed makes the
 * later picks repeatable.
 */
#include "core/RandomUtil.h"

#include <stdexcept>

namespace core {

std::mt19937& RandomUtil::Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

void RandomUtil::Seed(std::uint32_t seed) {
    Generator().seed(seed);
}

int RandomUtil::Range(int min, int max) {
    if (max <= min) return min;
    // The distribution includes both ends, so Range(0, 3) draws 0, 1 or 2.
    std::uniform_int_distribution<std::int64_t> dist(min, static_cast<std::int64_t>(max) - 1);
    return static_cast<int>(dist(Generator()));
}

int RandomUtil::SelectRandomWithWeight(const std::vector<int>& values, const std::vector<int>& weights) {
    if (values.size() != weights.size())
        throw std::invalid_argument("The array and weights must have the same length.");
    // Nothing to pick from: there is no first value to fall back on.
    if (values.empty()) throw std::invalid_argument("The array and weights must not be empty.");
    std::int64_t sum = 0;
    for (int w : weights) sum += w;
    std::int64_t r = 1;
    // A sum of 0 or less would be an invalid range, so r stays 1.
    if (sum > 1) r = std::uniform_int_distribution<std::int64_t>(1, sum)(Generator());
    // With weights 2, 0, 3, draws 1-2 pick the first value and 3-5 the third.
    for (size_t i = 0; i < weights.size(); ++i) {
        r -= weights[i];
        if (r <= 0) return values[i];
    }
    return values[0];
}

}  // namespace core
