#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include "platform/store/ByteResult.h"

namespace engine::store {

// Standard Base64 (RFC 4648 alphabet with '+' and '/', '=' padding, no line breaks).
class Base64 {
public:
    static std::string Encode(std::span<const std::uint8_t> data);

    // Strict: the length must be a multiple of four, only alphabet characters, padding only at the
    // end, and the unused bits of the last group zero. Anything else yields nullopt.
    static std::optional<Bytes> Decode(std::string_view text);
};

}  // namespace engine::store
