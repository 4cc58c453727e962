#include "progression/rewards/ItemParser.h"

#include <climits>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/Logger.h"

namespace {

// Word characters: letters, digits and the underscore; any byte of a multi-byte character counts as a
// letter, so ids in other scripts read as one word.
bool IsWord(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
           c >= 0x80;
}
bool IsSpace(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

struct Match {
    std::string_view type, subType, count;
    std::size_t end = 0;
};

// One entry starting exactly at `at`: white space, a type, an optional [subtype], "*", digits, white
// space (a final line break included), then "/" or the end of the text. Each piece's characters differ from
// the next piece's first one, so reading each piece as far as it goes is the only way to match.
std::optional<Match> MatchAt(std::string_view s, std::size_t at) {
    std::size_t i = at;
    const std::size_t n = s.size();
    auto run = [&](auto&& pred) {
        const std::size_t from = i;
        while (i < n && pred(static_cast<unsigned char>(s[i]))) ++i;
        return s.substr(from, i - from);
    };
    Match m;
    run(IsSpace);
    m.type = run(IsWord);
    if (m.type.empty()) return std::nullopt;
    if (i < n && s[i] == '[') {
        ++i;
        m.subType = run(IsWord);
        if (m.subType.empty() || i >= n || s[i] != ']') return std::nullopt;
        ++i;
    }
    if (i >= n || s[i] != '*') return std::nullopt;
    ++i;
    m.count = run(IsDigit);
    if (m.count.empty()) return std::nullopt;
    run(IsSpace);
    if (i < n && s[i] == '/') {
        ++i;
    } else if (i != n) {
        return std::nullopt;
    }
    m.end = i;
    return m;
}

std::optional<int> ReadCount(std::string_view digits) {
    std::int64_t value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        if (value > INT_MAX) return std::nullopt;
    }
    return static_cast<int>(value);
}

}  // namespace

std::size_t ItemParser::ItemTypeHash::operator()(const ItemType& t) const noexcept {
    const std::size_t a = std::hash<std::string>{}(t.Type);
    const std::size_t b = std::hash<std::string>{}(t.SubType);
    return a ^ (b + 0x9e3779b97f4a7c15ULL + (a << 6) + (a >> 2));
}

ItemParser::Counts ItemParser::ParseItems(const std::vector<std::string>& inputs) {
    Counts counts;
    for (const std::string& input : inputs) {
        const std::string_view s(input);
        std::size_t at = 0;
        while (at < s.size()) {
            const auto m = MatchAt(s, at);
            if (!m) {
                ++at;
                continue;
            }
            at = m->end;
            const auto count = ReadCount(m->count);
            if (!count) {
                CustomLogger::Logger::LogWarning("ItemParser: the count " + std::string(m->count) + " of " +
                                                 std::string(m->type) + " is out of range; entry skipped");
                continue;
            }
            ItemType key{std::string(m->type), std::string(m->subType)};
            bool found = false;
            for (auto& [k, total] : counts) {
                if (!(k == key)) continue;
                found = true;
                if (total > INT_MAX - *count) {
                    CustomLogger::Logger::LogWarning("ItemParser: the total of " + key.Type + "[" +
                                                     key.SubType +
                                                     "] passes the largest count; it stops there");
                    total = INT_MAX;
                } else {
                    total += *count;
                }
                break;
            }
            if (!found) counts.emplace_back(std::move(key), *count);
        }
    }
    return counts;
}

const int* ItemParser::Find(const Counts& counts, const ItemType& key) {
    for (const auto& [k, total] : counts)
        if (k == key) return &total;
    return nullptr;
}
