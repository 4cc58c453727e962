#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace engine::store {

// PBKDF2 with HMAC-SHA-256 for a single 32-byte block: the same bytes as OpenSSL's PKCS5_PBKDF2_HMAC
// with EVP_sha256() and a key length of 32, in about half the time. Each round is two SHA-256
// compressions from the key's inner and outer pad states, worked out once, instead of a full HMAC
// set up, updated and finished through the generic digest interface.
// Throws std::invalid_argument for fewer than one round.
// Writes into `key` so no copy of it is left behind.
void Pbkdf2HmacSha256(std::string_view password, std::string_view salt, int rounds,
                      std::array<std::uint8_t, 32>& key);

}  // namespace engine::store
