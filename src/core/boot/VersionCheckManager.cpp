/*
 * Compares the app's version with the server's, as a boot step and again when the app regains
 * focus after a long enough interval. Process and FocusCheck both go through CheckVersion, which
 * sends the request, waits for OnResponse or a time limit and returns two flags: whether a usable
 * answer came and whether the app is up to date. The reply travels in _response and _isResponses,
 * shared by both paths, so only one check may run at a time. An outdated app gets the update
 * popup, whose button asks for the download link.
 */
#include "core/boot/VersionCheckManager.h"

#include <cstdio>

#include "core/Logger.h"
#include "core/Services.h"
#include "core/boot/AppVersion.h"
#include "core/localization/Extend.h"
#include "core/services/IGenericPopups.h"
#include "platform/device/Application.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Time.h"

using CustomLogger::Logger;

namespace {

// Drops fractions of a second and lets hours run past 24: 3725 seconds give 01:02:05, -3725 give
// -01:02:05 and 90000 give 25:00:00.
std::string HoursMinutesSeconds(engine::TimeSpan span) {
    const std::int64_t total = static_cast<std::int64_t>(span.TotalSeconds());
    const std::int64_t s = total < 0 ? -total : total;
    char text[48];
    std::snprintf(text, sizeof text, "%s%02lld:%02lld:%02lld", total < 0 ? "-" : "",
                  static_cast<long long>(s / 3600), static_cast<long long>(s / 60 % 60),
                  static_cast<long long>(s % 60));
    return text;
}

}  // namespace

std::shared_ptr<CustomizableAsyncOperation> VersionCheckManager::GetAsyncOperation() {
    return CustomizableAsyncOperation::Create([this] { return _isInitialized; },
                                              [this] { return _progress; });
}

void VersionCheckManager::StartProcess() {
    StartRoutine([this] { return Process(); });
}

engine::Task<> VersionCheckManager::Process() {
    while (true) {
        auto [answered, upToDate] = co_await CheckVersion();
        if (answered && upToDate) break;
        if (answered) {
            // The start-up stops here, behind the popup.
            ShowUpdatePopup();
            // _isInitialized stays false, so the boot queue does not move past this step and a
            // return to the app starts no focus check.
            co_return;
        }
        // When the retries are used up the boot goes on without an answer, so a server that cannot
        // be reached does not keep the player out. From a count of 0 that is MaxRetries + 1
        // checks.
        if (_retryCount >= MaxRetries) break;
        ++_retryCount;
        co_await RetryInterval();
    }
    _isInitialized = true;
    _progress = 1;
}

engine::Task<> VersionCheckManager::RetryInterval() {
    co_await engine::Seconds(2.0);
}

engine::Task<std::pair<bool, bool>> VersionCheckManager::CheckVersion() {
    if (auto* network = NetworkLoadManager::Instance()) network->RequestCheckVersion();
    const double deadline = engine::Time::time() + CheckTimeoutSeconds;
    // Ends on a reply, even an empty one, or at the deadline, so a lost reply cannot hold the
    // boot.
    auto answered =
        engine::Until([this, deadline] { return _isResponses || engine::Time::time() >= deadline; });
    co_await answered;
    if (!_response) {
        _isResponses = false;
        co_return std::pair{false, false};
    }
    // Copied out and cleared before it is read, so each return below leaves the shared fields
    // ready for the next check.
    NetworkLoadManager::VersionData copy = *_response;
    _response.reset();
    _isResponses = false;
    const std::string server = copy.GetValue();
    if (server.empty()) {
        Logger::LogError("Server version is null or empty");
        co_return std::pair{false, false};
    }
    const std::string app = engine::Application::Version();
    auto serverVersion = AppVersion::Parse(server);
    auto appVersion = AppVersion::Parse(app);
    // A version that cannot be parsed counts as no answer, so during the boot it leads to a retry
    // and not to the update popup.
    if (!serverVersion || !appVersion) {
        Logger::LogError("Cannot read the version \"" + (serverVersion ? app : server) + "\"");
        co_return std::pair{false, false};
    }
    Logger::LogFormat("current version : {0}", app);
    Logger::LogFormat("server version : {0}", server);
    co_return std::pair{true, *appVersion >= *serverVersion};
}

void VersionCheckManager::OnResponse(const std::optional<NetworkLoadManager::VersionData>& res) {
    if (_isResponses) Logger::LogWarning("Already responses.");
    _response = res;
    _isResponses = true;
}

void VersionCheckManager::ShowUpdatePopup() {
    core::YesSetting setting;
    setting.content = Localization::Extend::ToLocalize("please_update");
    setting.yesAction = [] {
        if (auto* self = Instance()) self->OnClickUpdateYes();
    };
    setting.hidePopupOnClickDim = false;
    setting.autoHideOnClickYes = false;
    setting.visibleCloseButton = false;
    core::Services::Get<core::IGenericPopups>().ShowYes(setting);
}

void VersionCheckManager::OnClickUpdateYes() {
    core::Services::Get<core::IGenericPopups>().ShowLoading(core::LoadingSetting{"", false, true});
    if (auto* network = NetworkLoadManager::Instance()) network->RequestGetDownloadLink();
}

// Requiring _isInitialized also keeps a focus check from overlapping the boot's check, which uses
// the same reply fields.
void VersionCheckManager::OnApplicationFocus(bool focused) {
    // One check at a time: a second return while one runs starts nothing.
    if (!focused || !_isInitialized || _isFocusCheckRunning) return;
    if (!IsInAppFocusCheckVersionInterval()) return;
    _isFocusCheckRunning = true;
    StartRoutine([this] { return FocusCheck(); });
}

engine::Task<> VersionCheckManager::FocusCheck() {
    struct Guard {
        bool& flag;
        // Lowers the flag however the routine ends, or no later focus check could start.
        ~Guard() { flag = false; }
    } guard{_isFocusCheckRunning};
    auto [answered, upToDate] = co_await CheckVersion();
    // Stored even when no answer came, so a failed check also waits out the whole interval before
    // the next.
    engine::PlayerPrefs::SetString(LastVersionCheckTimeKey, std::to_string(engine::Clock::UtcNow().Ticks()));
    if (answered && !upToDate) ShowUpdatePopup();
}

std::int64_t VersionCheckManager::LastVersionCheckTimeInAppFocus() {
    const std::string text = engine::PlayerPrefs::GetString(LastVersionCheckTimeKey, "0");
    try {
        size_t used = 0;
        long long ticks = std::stoll(text, &used);
        // Text with anything after the digits, such as "12a", where 2 of 3 characters are used,
        // counts as no earlier check; so do zero and negative numbers.
        return used == text.size() && ticks > 0 ? ticks : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

bool VersionCheckManager::IsInAppFocusCheckVersionInterval() const {
    const std::int64_t last = LastVersionCheckTimeInAppFocus();
    if (last == 0) return true;
    const engine::TimeSpan elapsed(engine::Clock::UtcNow().Ticks() - last);
    Logger::Log("version check interval diff : " + HoursMinutesSeconds(elapsed) + " / " +
                HoursMinutesSeconds(InAppFocusCheckVersionInterval()));
    return elapsed >= InAppFocusCheckVersionInterval();
}

// Puts the retry count back to 0 as well, so a new Process has its full number of retries.
void VersionCheckManager::Reset() {
    _isInitialized = false;
    _progress = 0;
    _retryCount = 0;
}
