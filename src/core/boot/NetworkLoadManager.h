#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "core/Singleton.h"

// Builds the game-server requests and turns their replies into records.
class NetworkLoadManager : public core::Singleton<NetworkLoadManager> {
public:
    static constexpr std::string_view TypeName = "NetworkLoadManager";

    static constexpr const char* API_CheckUserStatus = "/tibbelot/check-user-status";
    static constexpr const char* API_CheckVersion = "/tibbelot/check-version";
    static constexpr const char* API_GetDownloadLink = "/tibbelot/get-download-link";
    static constexpr const char* API_Example = "";

    struct ResponseData {
        bool is_success = false;
    };
    struct VersionData {
        std::string androidVersion;
        std::string iosVersion;
        // The field of the running platform: iOS reads iosVersion, every other build androidVersion.
        std::string GetValue() const;
    };
    struct DonwloadLinkData {
        std::string androidURL;
        std::string iosURL;
        std::string GetValue() const;
    };

    void RequestCheckUserStatus();
    void RequestCheckVersion();
    void RequestGetDownloadLink();
    void RequestExample();

    void ResponseCheckUserStatus(const std::string& res);
    void ResponseCheckVersion(const std::string& res);
    void ResponseGetDownloadLink(const std::string& res);
    void ResponseExample(const std::string&) {}

    // {"user_id":"<player id>"}.
    static std::string UserDataJson();

    // Each gives none when the text is not such a record.
    static std::optional<ResponseData> ParseResponseData(const std::string& text);
    static std::optional<VersionData> ParseVersionData(const std::string& text);
    static std::optional<DonwloadLinkData> ParseDownloadLinkData(const std::string& text);
};
