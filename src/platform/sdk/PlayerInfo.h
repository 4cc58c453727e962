#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine::sdk {

// The account providers the platform knows. The game uses them only as keys.
enum class ProviderType { Google, GooglePlayGames, Facebook, Apple };

// "Google", "GooglePlayGames", "Facebook", "Apple".
std::string ProviderName(ProviderType type);
std::optional<ProviderType> ParseProvider(const std::string& name);

// One provider account linked to a player.
struct ProviderInfo {
    std::string providerUserId;  // the account name as the player typed it
};

// The signed-in player as the platform describes it (or, in a conflict, the other player).
struct PlayerInfo {
    std::int64_t playerId = -1;
    std::string playerToken;  // this session's token; a secret of the session, never logged
    std::string playerName;
    std::string did;  // the device this session signed in from
    std::map<ProviderType, ProviderInfo> providerInfoData;
};

// What the conflict dialog shows of the other player: labelled entries in the order added.
class ConflictPreview {
public:
    explicit ConflictPreview(std::int64_t playerId) : playerId_(playerId) {}
    void AddInfo(std::string label, std::string value) {
        entries_.emplace_back(std::move(label), std::move(value));
    }
    void AddInfo(std::string label, std::int64_t value) { AddInfo(std::move(label), std::to_string(value)); }
    std::int64_t PlayerId() const { return playerId_; }
    const std::vector<std::pair<std::string, std::string>>& Entries() const { return entries_; }

private:
    std::int64_t playerId_;
    std::vector<std::pair<std::string, std::string>> entries_;
};

}  // namespace engine::sdk
