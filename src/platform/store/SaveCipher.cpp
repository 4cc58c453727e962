/*
 * Encrypts a byte buffer under a SaveKey into one self-contained block and opens such a block
 * again through OpenSSL's EVP interface. Seal and Open mirror each other: both pass the header as
 * authenticated data, then the body, then finish, but Seal fetches the tag after finishing while
 * Open supplies the expected tag before it. The two must agree on every offset and on the bytes
 * authenticated, or files already written stop opening.
 */
#include "platform/store/SaveCipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <algorithm>
#include <climits>
#include <memory>
#include <stdexcept>
#include <string>

namespace engine::store {
namespace {

struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

// Never returns null, so callers use the context unchecked. Open reports by result and therefore
// catches the exception.
Context NewContext() {
    Context ctx(EVP_CIPHER_CTX_new());
    if (!ctx) throw std::runtime_error("cipher: out of memory");
    return ctx;
}

}  // namespace

Bytes SaveCipher::Seal(const SaveKey& key, std::span<const std::uint8_t> plain) {
    // OpenSSL takes lengths as int. Overhead is 5 + 12 + 16 = 33, so at most 2147483614 plain
    // bytes are accepted and the sealed size still fits the INT_MAX limit that Open applies.
    if (plain.size() > static_cast<std::size_t>(INT_MAX) - Overhead)
        throw std::runtime_error("cipher: document too large");

    Bytes out(Overhead + plain.size());
    std::copy(Magic.begin(), Magic.end(), out.begin());
    out[Magic.size()] = Version;
    // For 100 plain bytes the nonce starts at 5, the ciphertext at 17 and the tag at 117, 133
    // bytes in all. GCM ciphertext is as long as its plain text, so out is never resized and these
    // pointers stay valid.
    std::uint8_t* nonce = out.data() + HeaderSize;
    std::uint8_t* cipherText = nonce + NonceSize;
    std::uint8_t* tag = cipherText + plain.size();
    // GCM breaks down when a nonce repeats under one key, so without random bytes nothing is
    // sealed.
    if (RAND_bytes(nonce, static_cast<int>(NonceSize)) != 1)
        throw std::runtime_error("cipher: no random nonce");

    Context ctx = NewContext();
    int len = 0;
    // An update with a null output pointer authenticates the header without encrypting it, and it
    // has to come before the body.
    bool ok = EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.Data(), nonce) == 1 &&
              EVP_EncryptUpdate(ctx.get(), nullptr, &len, out.data(), static_cast<int>(HeaderSize)) == 1;
    if (ok && !plain.empty())
        ok =
            EVP_EncryptUpdate(ctx.get(), cipherText, &len, plain.data(), static_cast<int>(plain.size())) == 1;
    ok = ok && EVP_EncryptFinal_ex(ctx.get(), cipherText + plain.size(), &len) == 1 &&
         EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(TagSize), tag) == 1;
    if (!ok) throw std::runtime_error("cipher: encryption failed");
    return out;
}

ByteResult SaveCipher::Open(const SaveKey& key, std::span<const std::uint8_t> sealed) {
    if (sealed.empty()) return ByteResult::Failure("empty file");
    // Compares only the bytes that are there, so a file cut down to "TB" is reported as truncated
    // rather than as something foreign.
    const std::size_t magicLength = std::min(sealed.size(), Magic.size());
    if (!std::equal(Magic.begin(), Magic.begin() + magicLength, sealed.begin()))
        return ByteResult::Failure("not a save file (bad magic)");
    if (sealed.size() < HeaderSize)
        return ByteResult::Failure("truncated (" + std::to_string(sealed.size()) + " bytes)");
    if (sealed[Magic.size()] != Version)
        return ByteResult::Failure("unsupported format version " + std::to_string(sealed[Magic.size()]));
    if (sealed.size() < Overhead)
        return ByteResult::Failure("truncated (" + std::to_string(sealed.size()) + " bytes)");
    if (sealed.size() > static_cast<std::size_t>(INT_MAX)) return ByteResult::Failure("file too large");

    const std::uint8_t* nonce = sealed.data() + HeaderSize;
    const std::uint8_t* cipherText = nonce + NonceSize;
    // Cannot wrap after the length check above. A file of exactly 33 bytes gives 0 and skips the
    // body update, but its tag is still checked.
    const std::size_t cipherSize = sealed.size() - Overhead;
    // OpenSSL takes the expected tag through a non-const pointer; copy it rather than cast.
    std::array<std::uint8_t, TagSize> tag{};
    std::copy_n(cipherText + cipherSize, TagSize, tag.begin());

    Bytes plain(cipherSize);
    Context ctx;
    try {
        ctx = NewContext();
    } catch (const std::exception& e) {
        return ByteResult::Failure(e.what());
    }
    int len = 0;
    bool ok = EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.Data(), nonce) == 1 &&
              EVP_DecryptUpdate(ctx.get(), nullptr, &len, sealed.data(), static_cast<int>(HeaderSize)) == 1;
    if (ok && cipherSize > 0)
        ok = EVP_DecryptUpdate(ctx.get(), plain.data(), &len, cipherText, static_cast<int>(cipherSize)) == 1;
    ok = ok &&
         EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(TagSize), tag.data()) == 1;
    if (!ok) {
        OPENSSL_cleanse(plain.data(), plain.size());
        return ByteResult::Failure("cipher: decryption failed");
    }
    // The final call compares the tags. Its failure has a reason of its own, which
    // IsAuthenticationFailure looks for, so it must stay distinct from the general decryption
    // failure above.
    if (EVP_DecryptFinal_ex(ctx.get(), plain.data() + cipherSize, &len) != 1) {
        // Unauthenticated plaintext must not leave this function.
        OPENSSL_cleanse(plain.data(), plain.size());
        return ByteResult::Failure(std::string(AuthenticationFailed));
    }
    return ByteResult::Success(std::move(plain));
}

}  // namespace engine::store
