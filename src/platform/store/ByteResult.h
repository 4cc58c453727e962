#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::store {

using Bytes = std::vector<std::uint8_t>;

// Outcome of decoding untrusted bytes: either the bytes, or a reason that can be shown in a log.
struct ByteResult {
    bool ok = false;
    Bytes bytes;
    std::string error;

    explicit operator bool() const { return ok; }

    static ByteResult Success(Bytes value) { return {true, std::move(value), {}}; }
    static ByteResult Failure(std::string reason) { return {false, {}, std::move(reason)}; }
};

inline std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline std::string ToText(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace engine::store
