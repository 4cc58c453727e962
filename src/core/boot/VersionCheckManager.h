#pragma once
#include <memory>
#include <optional>
#include <utility>

#include "core/Singleton.h"
#include "core/boot/IAsyncInit.h"
#include "core/boot/NetworkLoadManager.h"
#include "platform/engine/Task.h"
#include "platform/engine/TimeSpan.h"

// Boot step 4: lets the start-up go on only with a current app (or when the server gives no usable
// answer after four tries), and checks again when the app returns after 30 minutes or more.
class VersionCheckManager : public core::Singleton<VersionCheckManager>, public Load::IAsyncInit {
public:
    static constexpr std::string_view TypeName = "VersionCheckManager";
    static constexpr const char* LastVersionCheckTimeKey = "LastVersionCheckTimeInAppFocus";
    static constexpr double CheckTimeoutSeconds = 5;
    static constexpr int MaxRetries = 3;
    static engine::TimeSpan InAppFocusCheckVersionInterval() { return engine::TimeSpan::FromMinutes(30); }

    std::shared_ptr<CustomizableAsyncOperation> GetAsyncOperation() override;
    void StartProcess() override;

    // (answered, upToDate).
    engine::Task<std::pair<bool, bool>> CheckVersion();
    engine::Task<> RetryInterval();
    void OnResponse(const std::optional<NetworkLoadManager::VersionData>& res);
    void ShowUpdatePopup();
    void OnClickUpdateYes();
    void OnApplicationFocus(bool focused) override;
    bool IsInAppFocusCheckVersionInterval() const;
    // The stored time of the last foreground check as UTC ticks; 0 means never.
    static std::int64_t LastVersionCheckTimeInAppFocus();
    void Reset();

    bool IsInitialized() const { return _isInitialized; }
    float Progress() const { return _progress; }
    int RetryCount() const { return _retryCount; }

private:
    engine::Task<> Process();
    engine::Task<> FocusCheck();

    bool _isInitialized = false;
    float _progress = 0;
    bool _isResponses = false;
    std::optional<NetworkLoadManager::VersionData> _response;
    int _retryCount = 0;
    bool _isFocusCheckRunning = false;
};
