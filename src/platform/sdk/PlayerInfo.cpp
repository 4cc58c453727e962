/*
 * Maps provider types to their names and back. Parsing compares against the names the first
 * function gives, so the two directions agree; a new provider needs a case there and a place in
 * the parser's list.
 */
#include "platform/sdk/PlayerInfo.h"

namespace engine::sdk {

std::string ProviderName(ProviderType type) {
    switch (type) {
        case ProviderType::Google:
            return "Google";
        case ProviderType::GooglePlayGames:
            return "GooglePlayGames";
        case ProviderType::Facebook:
            return "Facebook";
        case ProviderType::Apple:
            return "Apple";
    }
    return "Unknown";
}

std::optional<ProviderType> ParseProvider(const std::string& name) {
    for (ProviderType type :
         {ProviderType::Google, ProviderType::GooglePlayGames, ProviderType::Facebook, ProviderType::Apple})
        if (ProviderName(type) == name) return type;
    // The match is exact and case-sensitive: "Google" parses, "google" gives none.
    return std::nullopt;
}

}  // namespace engine::sdk
