#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include "platform/store/ByteResult.h"

namespace engine::store {

// Gzip streams (RFC 1952) in memory. Decompression treats its input as untrusted: any fault in the
// stream is reported, never thrown, and the output is capped so a tiny bomb cannot exhaust memory.
class Gzip {
public:
    static constexpr std::size_t DefaultMaxOutput = 64u * 1024u * 1024u;

    // Throws std::runtime_error only when zlib itself fails (out of memory).
    static Bytes Compress(std::span<const std::uint8_t> data);

    // Accepts one or more concatenated gzip members; anything else (raw deflate, zlib format,
    // truncation, a bad checksum, trailing bytes that are not a member) is an error.
    static ByteResult Decompress(std::span<const std::uint8_t> data,
                                 std::size_t maxOutput = DefaultMaxOutput);
};

}  // namespace engine::store
