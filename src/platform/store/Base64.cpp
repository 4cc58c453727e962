/*
 * Converts bytes to Base64 text and back, three bytes against four characters at a time. Both
 * directions pack a group into the low 24 bits of an integer, and both rest on one alphabet:
 * Encode indexes it directly, Decode uses a reverse table built from it at compile time.
 */
#include "platform/store/Base64.h"

#include <array>

namespace engine::store {
namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Lies outside the valid values 0 to 63, so it cannot be mistaken for one.
constexpr std::int8_t Invalid = -1;

constexpr std::array<std::int8_t, 256> MakeReverse() {
    std::array<std::int8_t, 256> table{};
    table.fill(Invalid);
    // A character's position is its value, so '+' maps to 62. The cast to unsigned char keeps
    // bytes above 127 from becoming negative indexes.
    for (std::size_t i = 0; i < Alphabet.size(); ++i)
        table[static_cast<unsigned char>(Alphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}
constexpr auto Reverse = MakeReverse();

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> data) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((data.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= data.size(); i += 3) {
        // "Man" packs to 0x4D616E, which splits into 19, 22, 5 and 46, or "TWFu".
        const std::uint32_t group =
            (std::uint32_t{data[i]} << 16) | (std::uint32_t{data[i + 1]} << 8) | data[i + 2];
        out += Alphabet[(group >> 18) & 63];
        out += Alphabet[(group >> 12) & 63];
        out += Alphabet[(group >> 6) & 63];
        out += Alphabet[group & 63];
    }
    const std::size_t rest = data.size() - i;
    if (rest == 1) {
        // "M" alone becomes 0x4D0000, hence 19 and 16: "TQ==".
        const std::uint32_t group = std::uint32_t{data[i]} << 16;
        out += Alphabet[(group >> 18) & 63];
        out += Alphabet[(group >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        const std::uint32_t group = (std::uint32_t{data[i]} << 16) | (std::uint32_t{data[i + 1]} << 8);
        out += Alphabet[(group >> 18) & 63];
        out += Alphabet[(group >> 12) & 63];
        out += Alphabet[(group >> 6) & 63];
        out += '=';
    }
    return out;
}

std::optional<Bytes> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    // The length check above guarantees at least four characters here, so looking two back is in
    // range.
    if (!text.empty() && text.back() == '=') padding = (text[text.size() - 2] == '=') ? 2 : 1;

    Bytes out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        const std::size_t dataChars = (last ? 4 - padding : 4);
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            // Shifting comes before the padding test, so skipped positions still add six zero bits
            // and the bytes keep their places.
            group <<= 6;
            if (j >= dataChars) continue;  // padding position, already known to be '='
            const std::int8_t v = Reverse[static_cast<unsigned char>(text[i + j])];
            // Also rejects a '=' anywhere but in the counted padding.
            if (v == Invalid) return std::nullopt;
            group |= static_cast<std::uint32_t>(v);
        }
        out.push_back(static_cast<std::uint8_t>(group >> 16));
        if (dataChars >= 3) out.push_back(static_cast<std::uint8_t>(group >> 8));
        if (dataChars == 4) out.push_back(static_cast<std::uint8_t>(group));
        // Non-zero bits under the padding mean the text was not produced by an encoder.
        if (dataChars == 2 && (group & 0xFFFF) != 0) return std::nullopt;
        // "TWE=" passes with a zero low byte, but "TWF=" leaves 0x40 there and is refused.
        if (dataChars == 3 && (group & 0xFF) != 0) return std::nullopt;
    }
    return out;
}

}  // namespace engine::store
