#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// Reads reward texts ("money[coin]*100/food[food_apple]*2") into one summed count per reward key.
class ItemParser {
public:
    // A reward's type and subtype (the empty text when the text names none); equal when both are equal.
    struct ItemType {
        ItemType() = default;
        ItemType(std::string type, std::string subType)
            : Type(std::move(type)), SubType(std::move(subType)) {}
        std::string Type;
        std::string SubType;
        bool operator==(const ItemType&) const = default;
    };
    struct ItemTypeHash {
        std::size_t operator()(const ItemType& t) const noexcept;
    };

    // The keys in the order of their first appearance in the texts, each with its summed count.
    using Counts = std::vector<std::pair<ItemType, int>>;

    // Every entry of every text, in order. Text that forms no entry is passed over; an entry whose count
    // does not fit a 32-bit integer is skipped with a log line; a sum that would pass the 32-bit range
    // stops at its largest value, logged.
    static Counts ParseItems(const std::vector<std::string>& inputs);
    static Counts ParseItems(const std::string& input) { return ParseItems(std::vector<std::string>{input}); }
    // The summed count of a key; none when absent.
    static const int* Find(const Counts& counts, const ItemType& key);
};
