/*
 * Asks the game server for the user's status, the app version and the download link. These
 * exchanges share one shape: a request carries the player id, the reply text comes back through a
 * callback, and a parser turns it into a record or none. Status and version results go to their
 * own managers, which are also told of an unreadable reply by getting none. The link is handled
 * here: it opens a web page and then closes the loading popup.
 */
#include "core/boot/NetworkLoadManager.h"

#include <nlohmann/json.hpp>

#include "core/Logger.h"
#include "core/Services.h"
#include "core/boot/QLNetRequest.h"
#include "core/boot/ServerAddress.h"
#include "core/boot/UserPermissionManager.h"
#include "core/boot/VersionCheckManager.h"
#include "core/services/ICloudStore.h"
#include "core/services/IGenericPopups.h"
#include "platform/device/Application.h"
#include "platform/store/JsonDepth.h"

using CustomLogger::Logger;

namespace {

bool IsIos() {
    return engine::Application::Platform() == engine::RuntimePlatform::IOS;
}

// A reply's object, or none when the text is not a JSON object. Logs why. A reply nested deeper than
// any of ours is refused unread: building its value tree would take hundreds of megabytes and seconds.
std::optional<nlohmann::json> ReadObject(const std::string& text) {
    if (engine::store::JsonNestsDeeperThan(text)) {
        Logger::LogError("The reply nests deeper than " + std::to_string(engine::store::MaxJsonDepth) +
                         " levels");
        return std::nullopt;
    }
    // With the last argument false, a malformed text gives a discarded value instead of an
    // exception; the check below catches it together with valid JSON that is not an object, such
    // as a list.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Logger::LogError("The reply is not a JSON object");
        return std::nullopt;
    }
    return doc;
}

// A missing field reads as no text; a field of another type makes the record unreadable.
bool ReadText(const nlohmann::json& doc, const char* name, std::string& out) {
    auto it = doc.find(name);
    // out is left untouched here, so the empty text the record starts with stands for the missing
    // field.
    if (it == doc.end() || it->is_null()) return true;
    if (!it->is_string()) {
        Logger::LogError(std::string("The reply's ") + name + " is not a text");
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// Letter case in the prefix does not matter, and at least one character must follow it: with the
// 7-character http prefix, a text of 7 characters fails and one of 8 can pass.
bool IsWebAddress(const std::string& url) {
    auto starts = [&](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;
        // The cast is needed because std::tolower is undefined for negative values, which a plain
        // char can hold for non-ASCII text.
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

}  // namespace

std::string NetworkLoadManager::VersionData::GetValue() const {
    return IsIos() ? iosVersion : androidVersion;
}

std::string NetworkLoadManager::DonwloadLinkData::GetValue() const {
    return IsIos() ? iosURL : androidURL;
}

// The id goes out as a text, not a number: player 42 gives {"user_id":"42"}.
std::string NetworkLoadManager::UserDataJson() {
    nlohmann::json body = {
        {"user_id", std::to_string(core::Services::Get<core::ICloudStore>().GetPlayerID())}};
    return body.dump();
}

// The callback looks the manager up when the reply arrives instead of capturing this, so a reply
// that comes after the manager is gone is dropped. The other requests do the same.
void NetworkLoadManager::RequestCheckUserStatus() {
    QLNetRequest::Request(boot::ServerAddress::BaseUrl() + API_CheckUserStatus, UserDataJson(),
                          [](const std::string& res) {
                              if (auto* self = Instance()) self->ResponseCheckUserStatus(res);
                          });
}

void NetworkLoadManager::RequestCheckVersion() {
    QLNetRequest::Request(boot::ServerAddress::BaseUrl() + API_CheckVersion, UserDataJson(),
                          [](const std::string& res) {
                              if (auto* self = Instance()) self->ResponseCheckVersion(res);
                          });
}

void NetworkLoadManager::RequestGetDownloadLink() {
    QLNetRequest::Request(boot::ServerAddress::BaseUrl() + API_GetDownloadLink, UserDataJson(),
                          [](const std::string& res) {
                              if (auto* self = Instance()) self->ResponseGetDownloadLink(res);
                          });
}

void NetworkLoadManager::RequestExample() {
    QLNetRequest::Request(boot::ServerAddress::BaseUrl() + API_Example, "{}", [](const std::string& res) {
        if (auto* self = Instance()) self->ResponseExample(res);
    });
}

// A missing or null is_success keeps the default, so {} is a readable record that says false,
// while {"is_success":1} gives none because 1 is not a boolean.
std::optional<NetworkLoadManager::ResponseData> NetworkLoadManager::ParseResponseData(
    const std::string& text) {
    auto doc = ReadObject(text);
    if (!doc) return std::nullopt;
    ResponseData data;
    if (auto it = doc->find("is_success"); it != doc->end() && !it->is_null()) {
        if (!it->is_boolean()) {
            Logger::LogError("The reply's is_success is not true or false");
            return std::nullopt;
        }
        data.is_success = it->get<bool>();
    }
    return data;
}

// Both fields are checked whichever platform is running: {"iosVersion":2} gives none on Android
// too. A reply of {} is readable and gives two empty texts.
std::optional<NetworkLoadManager::VersionData> NetworkLoadManager::ParseVersionData(const std::string& text) {
    auto doc = ReadObject(text);
    if (!doc) return std::nullopt;
    VersionData data;
    if (!ReadText(*doc, "androidVersion", data.androidVersion) ||
        !ReadText(*doc, "iosVersion", data.iosVersion))
        return std::nullopt;
    return data;
}

std::optional<NetworkLoadManager::DonwloadLinkData> NetworkLoadManager::ParseDownloadLinkData(
    const std::string& text) {
    auto doc = ReadObject(text);
    if (!doc) return std::nullopt;
    DonwloadLinkData data;
    if (!ReadText(*doc, "androidURL", data.androidURL) || !ReadText(*doc, "iosURL", data.iosURL))
        return std::nullopt;
    return data;
}

void NetworkLoadManager::ResponseCheckUserStatus(const std::string& res) {
    Logger::Log("Check user status response : " + res);
    auto data = ParseResponseData(res);
    if (auto* permission = UserPermission::UserPermissionManager::Instance()) permission->OnResponse(data);
}

void NetworkLoadManager::ResponseCheckVersion(const std::string& res) {
    Logger::Log("Check Version response : " + res);
    auto data = ParseVersionData(res);
    if (auto* version = VersionCheckManager::Instance()) version->OnResponse(data);
}

void NetworkLoadManager::ResponseGetDownloadLink(const std::string& res) {
    Logger::Log("Get Download Link response : " + res);
    auto data = ParseDownloadLinkData(res);
    std::string url = data ? data->GetValue() : std::string();
    // Each pass removes one pair and searches again from the start, so a pair formed by a removal
    // goes as well: CR CR LF LF ends up empty. A lone CR or LF stays.
    for (size_t at; (at = url.find("\r\n")) != std::string::npos;) url.erase(at, 2);
    // Tested after the line breaks are gone, so a link made only of them counts as none. A reply
    // without the running platform's field also ends here.
    if (!data || url.empty()) {
        Logger::LogError("The download link reply holds no link");
    } else if (!IsWebAddress(url)) {
        // Only a web page may open: the reply comes from the network.
        Logger::LogError("The download link is not an http or https address; nothing opens");
    } else {
        engine::Application::OpenURL(url);
    }
    // Reached from every branch above, so the loading popup closes whether or not a page was
    // opened.
    core::Services::Get<core::IGenericPopups>().CloseLoading();
}
