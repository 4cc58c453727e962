#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "core/Singleton.h"
#include "core/boot/IAsyncInit.h"
#include "core/data/CloudReply.h"
#include "core/data/ResultAPI.h"
#include "platform/engine/Task.h"
#include "platform/engine/rx/ReactiveDictionary.h"
#include "platform/engine/rx/Subscription.h"
#include "platform/sdk/PlayerInfo.h"
#include "platform/sdk/SdkConfig.h"
#include "platform/sdk/SdkResult.h"
#include "services/CloudValueEncoding.h"

namespace engine::sdk {
class ZyvoPlatform;
}

// The game's one service over the publisher platform. Boot step 2: set-up, then implicit sign-in by
// device (with the platform's sign-in and conflict dialogs when it asks for them); a failed attempt
// is logged and tried again after a second, without limit; no network shows the network popup, and
// closing it in any way tries again. Afterwards it answers who the player is, keeps the table of
// linked providers, links and unlinks them, settles conflicts and deletes the player, and reaches
// the player's cloud data store, every value in the CloudValueEncoding. Its operations complete on the main
// thread; destroying the service cancels the pending ones (their awaiters never resume).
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

    using ProviderType = engine::sdk::ProviderType;
    struct ConnectResult {
        bool success = false;
        bool playerChanged = false;
        bool needCloudLoad = false;  // the other player's cloud save is to be loaded
    };
    struct ConflictInfo {
        std::optional<engine::sdk::ConflictPreview> preview;
        bool dataShown = false;
        bool noRecord = false;  // the read succeeded and the other player has no record
    };

    // The signed-in player's platform id, -1 without player information.
    std::int64_t GetPlayerID() const;
    // Token, name and device id of the signed-in player; none without player information.
    std::optional<engine::sdk::PlayerInfo> GetPlayerInfo() const;
    std::optional<std::string> GetPlayerToken() const;
    std::optional<std::string> GetPlayerName() const;
    std::optional<std::string> GetPlayerDid() const;
    bool IsIntegrated(ProviderType kind) const;
    // True while the provider table has no entry at all.
    bool IsGuest() const { return _providerIntegrationStates.Count() == 0; }
    static std::vector<ProviderType> GetProviderTypeList();
    // Records the kind from the player info, calls the action with it, then follows that key of the
    // table. None (logged) without an action. The caller disposes the three subscriptions.
    std::optional<std::vector<engine::rx::Subscription>> SubscribeIntegrated(
        ProviderType kind, std::function<void(bool)> action);
    void RefreshIntegratedProviders();

    engine::Task<ConnectResult> Connect(ProviderType kind);
    engine::Task<bool> Disconnect(ProviderType kind);
    engine::Task<bool> PlayerDelete();
    // The platform's conflict dialog with the other player's level, coins and gems when they can be read.
    engine::Task<ConnectResult> ShowConflictPopup(engine::sdk::PlayerInfo playerInfo);
    static engine::Task<ConflictInfo> CreateConflictInfo(engine::sdk::PlayerInfo playerInfo);
    static bool HandleConflictResult(const engine::sdk::SdkResult& result, bool& playerChanged);
    static bool IsExitCondition(const engine::sdk::SdkResult& result);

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
    // Resolves a sign-in answer by its detail code, opening the platform's dialogs as it says.
    engine::Task<SignInResultWrapper> SignInProcess(SignInResultWrapper answer);
    engine::Task<SignInResultWrapper> OpenSignInDialog();
    engine::Task<engine::sdk::SdkResult> OpenConflictDialog(
        std::optional<engine::sdk::ConflictPreview> preview);
    // The network popup; completes when it has been closed in any way.
    engine::Task<> ShowNetworkPopup();
    void SetIntegrated(ProviderType kind, bool value);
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
    engine::rx::ReactiveDictionary<ProviderType, bool> _providerIntegrationStates;
    std::unique_ptr<engine::sdk::ZyvoPlatform> _platform;
};
