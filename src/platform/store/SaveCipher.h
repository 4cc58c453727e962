#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include "platform/store/ByteResult.h"
#include "platform/store/SaveKey.h"

namespace engine::store {

// The sealed form of a save file: AES-256-GCM with a fresh random nonce per seal.
//   magic "TBSV" | version 1 | 12-byte nonce | ciphertext | 16-byte tag
// The magic and version are authenticated too, so any altered byte fails to open.
class SaveCipher {
public:
    static constexpr std::array<std::uint8_t, 4> Magic{'T', 'B', 'S', 'V'};
    static constexpr std::uint8_t Version = 1;
    static constexpr std::size_t HeaderSize = Magic.size() + 1;
    static constexpr std::size_t NonceSize = 12;
    static constexpr std::size_t TagSize = 16;
    static constexpr std::size_t Overhead = HeaderSize + NonceSize + TagSize;

    // Throws std::runtime_error when the random source or the cipher fails.
    static Bytes Seal(const SaveKey& key, std::span<const std::uint8_t> plain);

    // The reason Open gives for a well-formed file whose tag does not match: sealed under another key,
    // or altered after sealing. Only this reason can mean a wrong password.
    static constexpr std::string_view AuthenticationFailed =
        "authentication failed (wrong password or altered file)";
    static bool IsAuthenticationFailure(const ByteResult& result) {
        return !result && result.error == AuthenticationFailed;
    }

    // Reports, never throws, for anything that is not a sealed file under this key.
    static ByteResult Open(const SaveKey& key, std::span<const std::uint8_t> sealed);
};

}  // namespace engine::store
