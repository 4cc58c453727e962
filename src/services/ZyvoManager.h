#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/Singleton.h"
#include "core/boot/IAsyncInit.h"
#include "core/data/CloudReply.h"
#include "core/data/ResultAPI.h"
#include "platform/engine/Task.h"
#include "platform/sdk/PlayerInfo.h"
#include "platform/sdk/SdkConfig.h"
#include "platform/sdk/SdkResult.h"
#include "services/CloudValueEncoding.h"

namespace engine::sdk {
class ZyvoPlatform;
}

// The game's one service over the publisher platform. Boot step 2: set-up, then implicit sign-in by
// device; a failed attempt is logged and tried again after a second, without limit. Afterwards it
// answers who the player is and reaches the player's cloud data store, every value in the
// CloudValueEncoding. Its operations complete on the main thread; destroying the service cancels
// the pending ones (their awaiters never resume).
class ZyvoManager : public Singleton<ZyvoManager>, public Load::IAsyncInit {
public:
    static constexpr std::string_view TypeName = "ZyvoManager";
    static constexpr double RetryDelaySeconds = 1.0;
    // The certification key handed to the platform at every attempt; a secret, never logged.
    static constexpr const char* CertKeySetting = "/platform/certKey";

    struct SignInResultWrapper {
        engine::sdk::SdkResult Result;
        std::optional<engine::sdk::PlayerInfo> PlayerInfo;
    };

    // Set on the scene object.
    engine::sdk::ZoneType zoneType = engine::sdk::ZoneType::Live;
    engine::sdk::ThemeType themeType = engine::sdk::ThemeType::Light;
    engine::sdk::LogLevel coreLogType = engine::sdk::LogLevel::Warning;
    engine::sdk::LogLevel serviceLogType = engine::sdk::LogLevel::Warning;

    ZyvoManager();
    ~ZyvoManager() override;

    // Boot step. A second StartProcess while an attempt is under way is ignored.
    std::shared_ptr<CustomizableAsyncOperation> GetAsyncOperation() override;
    void StartProcess() override;
    // Progress 0 and not done; what already succeeded (set-up, sign-in) is not repeated.
    void Reset();

    // The signed-in player's platform id, -1 without player information.
    std::int64_t GetPlayerID() const;

    // Cloud data store of the signed-in player. Values go in and come out as plain texts.
    engine::Task<std::optional<zyvo::ResultAPI>> SetGameData(std::string key, std::string value);
    // Every pair in one platform call; the caller's map is not changed.
    engine::Task<std::optional<zyvo::ResultAPI>> SetGameData(std::map<std::string, std::string> map);
    engine::Task<core::CloudValueReply> GetMyGameData(std::string key);
    engine::Task<core::CloudMapReply> GetAllMyGameData();
    // Another player's value of the key; none when that player has none.
    engine::Task<core::CloudValueReply> GetUserData(std::string key, std::int64_t playerId);

    static std::string CompressString(const std::string& text) {
        return CloudValueEncoding::CompressString(text);
    }
    static std::string ReplaceData(const std::string& text) { return CloudValueEncoding::ReplaceData(text); }
    static std::string DeCompressString(const std::string& text) {
        return CloudValueEncoding::DeCompressString(text);
    }
    static std::string ParseDataStoreValue(const std::string& text) {
        return CloudValueEncoding::ParseDataStoreValue(text);
    }

    // The platform behind the service, made from the settings on first use.
    engine::sdk::ZyvoPlatform& Platform();
    static zyvo::ResultAPI ToResultAPI(const engine::sdk::SdkResult& result);

private:
    engine::Task<> Initialize();
    engine::Task<engine::sdk::SdkResult> SetupAccount();
    engine::Task<SignInResultWrapper> LogIn();
    void ApplyConfiguration();
    void ApplicationQuit();
    // Runs a store operation under the service's lifetime, so destroying the service cancels it.
    template <class F>
    auto RunOwned(F&& routine) {
        engine::AmbientCancellation scope(GetCancellationTokenOnDestroy().State());
        return engine::Spawn(std::forward<F>(routine));
    }

    float _initProgress = 0.f;
    bool _isInitialized = false;
    bool _isSetup = false;
    bool _isLogIn = false;
    engine::Task<> _initialization;
    std::unique_ptr<engine::sdk::ZyvoPlatform> _platform;
};
