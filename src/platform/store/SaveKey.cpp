#include "platform/store/SaveKey.h"

#include "platform/store/Pbkdf2.h"

#include <openssl/crypto.h>
#include <openssl/sha.h>
#include <chrono>
#include <future>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>

namespace engine::store {
namespace {

// Fixed per application: it keeps our keys apart from any other use of the same password.
constexpr std::string_view Salt = "Tibbelot/SaveFileStore/AES-256-GCM/v1";

using Digest = std::array<std::uint8_t, SHA256_DIGEST_LENGTH>;

// The cache is keyed by a digest so it holds no extra copy of the password itself.
Digest DigestOf(std::string_view password) {
    Digest digest{};
    SHA256(reinterpret_cast<const unsigned char*>(password.data()), password.size(), digest.data());
    return digest;
}

}  // namespace

SaveKey::~SaveKey() {
    OPENSSL_cleanse(bytes_.data(), bytes_.size());
}

std::shared_ptr<const SaveKey> SaveKey::Derive(const std::string& password) {
    std::shared_ptr<SaveKey> key(new SaveKey());
    // PBKDF2-HMAC-SHA-256, one block: the key of every existing file.
    static_assert(Size == 32);
    Pbkdf2HmacSha256(password, Salt, Iterations, key->bytes_);
    return key;
}

namespace {

using PendingKey = std::shared_future<std::shared_ptr<const SaveKey>>;

struct KeyCache {
    std::mutex mutex;
    std::map<Digest, PendingKey> keys;
};

KeyCache& Cache() {
    static KeyCache cache;
    return cache;
}

}  // namespace

std::shared_ptr<const SaveKey> SaveKey::ForPassword(std::string_view password) {
    if (password.empty()) throw std::invalid_argument("the save password is not set");
    const Digest digest = DigestOf(password);
    PendingKey pending;
    {
        KeyCache& cache = Cache();
        std::lock_guard lock(cache.mutex);
        auto found = cache.keys.find(digest);
        if (found == cache.keys.end())
            found =
                cache.keys
                    .emplace(
                        digest,
                        std::async(std::launch::deferred, &SaveKey::Derive, std::string(password)).share())
                    .first;
        pending = found->second;
    }
    // Outside the lock: a derivation in progress must not hold up keys of other passwords.
    return pending.get();
}

void SaveKey::Prefetch(std::string_view password) {
    if (password.empty()) return;
    const Digest digest = DigestOf(password);
    KeyCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    if (cache.keys.contains(digest)) return;
    cache.keys.emplace(digest,
                       std::async(std::launch::async, &SaveKey::Derive, std::string(password)).share());
}

bool SaveKey::IsReady(std::string_view password) {
    if (password.empty()) return false;
    const Digest digest = DigestOf(password);
    KeyCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    const auto found = cache.keys.find(digest);
    return found != cache.keys.end() &&
           found->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void SaveKey::ForgetAll() {
    std::map<Digest, PendingKey> forgotten;
    {
        KeyCache& cache = Cache();
        std::lock_guard lock(cache.mutex);
        forgotten.swap(cache.keys);
    }
    // Outside the lock: the last handle of a running derivation waits for it here.
    for (auto& [digest, pending] : forgotten)
        if (pending.valid()) pending.wait();
}

}  // namespace engine::store
