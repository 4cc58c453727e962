#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

struct sqlite3;

namespace engine::sdk {

// A fault of the platform's local store (the file cannot be opened, the disk is full, ...).
// Busy is true when another process held the file past the time-out: worth another try. Any other
// fault is of the file or the disk and stays until someone mends it.
class PlatformDatabaseError : public std::runtime_error {
public:
    explicit PlatformDatabaseError(const std::string& what, bool busy = false)
        : std::runtime_error(what), busy_(busy) {}
    bool IsBusy() const { return busy_; }

private:
    bool busy_;
};

// The stand-in platform's one SQLite file: players, the devices linked to them and every player's cloud
// key-value data. Several processes (one per local data folder, each a "device") may share it, so
// every write runs in its own immediate transaction and waits for a busy file instead of failing.
// One thread at a time (the platform stand-in keeps it on its worker thread).
// Every statement is prepared with bound parameters; no SQL is ever built from values.
class PlatformDatabase {
public:
    // Opens or creates the file (and its folder) and its tables, and checks that the file is sound.
    // A new file is private to the user (0600), a new folder too (0700). A damaged file is left as it
    // is. Throws PlatformDatabaseError naming the file.
    explicit PlatformDatabase(std::filesystem::path file);
    ~PlatformDatabase();
    PlatformDatabase(const PlatformDatabase&) = delete;
    PlatformDatabase& operator=(const PlatformDatabase&) = delete;

    const std::filesystem::path& File() const { return file_; }

    // The player linked to the device; a device seen for the first time gets a new player.
    std::int64_t FindOrCreatePlayerForDevice(const std::string& deviceId);

    // A player's provider links (provider name to account), none when the player does not exist.
    std::optional<std::map<std::string, std::string>> GetPlayerLinks(std::int64_t playerId);
    // The player that the provider account is linked to.
    std::optional<std::int64_t> FindPlayerByAccount(const std::string& provider, const std::string& account);

    enum class LinkOutcome { Linked, AlreadyLinked, OtherPlayer, ProviderTaken };
    struct LinkResult {
        LinkOutcome outcome = LinkOutcome::Linked;
        std::int64_t otherPlayer = -1;  // with OtherPlayer
    };
    // Links the account to the player, unless it belongs to another player or the player has another
    // account of that provider. One transaction.
    LinkResult Link(std::int64_t playerId, const std::string& provider, const std::string& account);
    // False when the player had no link of that provider.
    bool Unlink(std::int64_t playerId, const std::string& provider);
    // Signs the device in with a provider account: its player when the account is linked (the device
    // then follows that player), else the device's player with the account linked to it, or a new
    // player when the device's player has another account of that provider. One transaction.
    std::int64_t SignInWithAccount(const std::string& deviceId, const std::string& provider,
                                   const std::string& account);
    // The device follows another player from now on.
    void MoveDevice(const std::string& deviceId, std::int64_t playerId);
    // Every row of the player: its data, links, devices and the player itself. One transaction.
    void DeletePlayer(std::int64_t playerId);
    // Writes every pair, all or none.
    void SetValues(std::int64_t playerId, const std::map<std::string, std::string>& values);
    std::optional<std::string> GetValue(std::int64_t playerId, const std::string& key);
    std::map<std::string, std::string> GetAllValues(std::int64_t playerId);
    // Every player's value of the key, by player id.
    std::map<std::int64_t, std::string> GetValueOfAllPlayers(const std::string& key);

private:
    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
};

}  // namespace engine::sdk
