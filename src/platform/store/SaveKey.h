#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine::store {

// The AES-256 key of the save files, stretched from the password setting. Deriving costs a noticeable
// fraction of a second on purpose, so keys are cached per password for the life of the process.
// The key has no printing or text form: it must never reach a log.
class SaveKey {
public:
    static constexpr std::size_t Size = 32;
    static constexpr int Iterations = 310000;

    // Throws std::invalid_argument for an empty password (an unset setting is a configuration fault).
    // Waits for a derivation that Prefetch started.
    static std::shared_ptr<const SaveKey> ForPassword(std::string_view password);
    // Starts deriving the key on a worker thread and returns at once, so the first load does not pay
    // for it on the main thread. Does nothing for an empty password or a key already known.
    static void Prefetch(std::string_view password);
    // Whether the key of this password is derived, so ForPassword returns at once.
    static bool IsReady(std::string_view password);
    // Forgets every key, waiting for derivations in progress, so the next use derives again as a fresh
    // process would (benchmarks of the start-up).
    static void ForgetAll();

    SaveKey(const SaveKey&) = delete;
    SaveKey& operator=(const SaveKey&) = delete;
    ~SaveKey();

    const std::uint8_t* Data() const { return bytes_.data(); }

private:
    SaveKey() = default;
    static std::shared_ptr<const SaveKey> Derive(const std::string& password);

    std::array<std::uint8_t, Size> bytes_{};
};

}  // namespace engine::store
