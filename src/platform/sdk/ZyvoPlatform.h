#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/sdk/FaultScript.h"
#include "platform/sdk/PlayerInfo.h"
#include "platform/sdk/SdkConfig.h"
#include "platform/sdk/SdkResult.h"

namespace engine::sdk {

class PlatformDatabase;

// Stand-in for the publisher's platform SDK: implicit sign-in by device and the cloud key-value store
// of many players, kept in one SQLite file that every local data folder shares, so two data folders
// behave as two devices. Like the real SDK every call answers through its callback on the main
// thread, never inside the call: the database work runs on a worker thread of its own (another
// process may hold the file for seconds), and its answer is posted to the frame loop, so it comes
// on the next frame at the earliest. Without a frame loop a call does its work and answers at once.
// Failures come back as results, never as exceptions; an unusable local file (the database, the
// device id) is a result with DetailCode::LocalStoreFault that names the file. Call from the main
// thread only, and destroy the platform before the frame loop.
class ZyvoPlatform {
public:
    static constexpr const char* DatabaseSetting = "/platform/standInDatabase";
    static constexpr const char* DatabaseEnv = "TIBBELOT_PLATFORM_DB";
    // The providers offered, a list of names ("Google", "GooglePlayGames", "Facebook", "Apple").
    static constexpr const char* ProvidersSetting = "/platform/providers";
    // Answers for the dialogs, so headless runs and tests need no player: "signIn" is "device",
    // "cancel" or {"provider": name, "account": text}; "account" is the typed account name, or false
    // for cancel; "conflict" is "keep" or "switch". Read at every dialog; without one the dialog shows.
    static constexpr const char* DialogsSetting = "/platform/dialogs";

    struct Options {
        std::filesystem::path dataFolder;    // holds this device's id
        std::filesystem::path databaseFile;  // shared by every device
    };
    // $TIBBELOT_PLATFORM_DB, else the setting, else <XDG data home>/tibbelot-platform/platform.sqlite.
    static std::filesystem::path DatabasePathFromSettings();
    // The application's data folder and the database path above.
    static Options FromSettings();

    explicit ZyvoPlatform(Options options);
    ~ZyvoPlatform();
    ZyvoPlatform(const ZyvoPlatform&) = delete;
    ZyvoPlatform& operator=(const ZyvoPlatform&) = delete;

    using ResultCallback = std::function<void(SdkResult)>;
    using SignInCallback = std::function<void(SdkResult, std::optional<PlayerInfo>)>;
    using ValueCallback = std::function<void(SdkResult, std::optional<std::string>)>;
    using MapCallback = std::function<void(SdkResult, std::optional<std::map<std::string, std::string>>)>;
    using ConnectCallback = std::function<void(SdkResult, std::optional<PlayerInfo> otherPlayer)>;
    using UsersCallback =
        std::function<void(SdkResult, std::string key, std::optional<std::map<std::int64_t, std::string>>)>;

    // Configuration, applied before set-up and again on every attempt; the stand-in only keeps it.
    void InitializePlugin();
    void Configure(const SdkConfig& config);
    const SdkConfig& Config() const { return config_; }
    int ConfigureCount() const { return configureCount_; }

    // Account set-up: opens the store and this device's id. Fault name "setup".
    void Setup(ResultCallback callback);
    bool IsSetup() const { return session_->isSetup; }
    // Signs this device's player in, creating the player on the device's first sign-in. Fault "signIn".
    void SignInImplicit(SignInCallback callback);
    // The signed-in player, none before sign-in.
    std::optional<PlayerInfo> GetPlayerInfo() const { return session_->player; }
    // The providers the platform offers, from the settings (Google and Google Play Games without).
    static std::vector<ProviderType> GetProviderTypeList();

    // The sign-in dialog: on this device, or with a provider account (found, or linked to this
    // device's player). Closing it answers NoStoredSignIn. Fault "signInDialog".
    void ShowSignIn(SignInCallback callback);
    // Links a provider account, asked for by name, to the signed-in player. An account of another
    // player answers AccountConflict with that player, whom the conflict dialog then offers. Fault
    // "connect".
    void Connect(ProviderType provider, ConnectCallback callback);
    // The conflict dialog over the last conflict: keep answers ConflictKeptPlayer, switch makes this
    // device that player and answers ConflictSwitchedPlayer; both with category code 0. Closing it
    // keeps. Fault "conflictDialog" ("notRegistered" answers DeviceNotRegistered).
    void ShowConflict(std::optional<ConflictPreview> preview, ResultCallback callback);
    // Unlinks the player's account of that provider. Fault "disconnect".
    void Disconnect(ProviderType provider, ResultCallback callback);
    // Removes the signed-in player with all its data and links; signs out. Fault "deletePlayer".
    void DeletePlayer(ResultCallback callback);
    // Called when the platform changes the links by itself, which the stand-in never does.
    void SetProviderChangedHandler(std::function<void()> handler) { providerChanged_ = std::move(handler); }

    // The signed-in player's data. Values are stored as given. Faults "setGameData" (both writes),
    // "getGameData", "getMyGameData", "getUsersGameData".
    void SetGameData(std::string key, std::string value, ResultCallback callback);
    // All pairs in one transaction: all are written or none.
    void SetGameData(std::map<std::string, std::string> values, ResultCallback callback);
    // The stored value, the empty text when the key is absent.
    void GetGameData(std::string key, ValueCallback callback);
    void GetMyGameData(MapCallback callback);
    // Every player's value of the key, by player id (players without the key are left out).
    void GetUsersGameData(std::string key, UsersCallback callback);

    // Waits until every call made so far has done its work and posted its answer; the answers then come
    // with the next frame. For tests, which must not depend on the worker's timing.
    void Drain();
    // Drain for every platform of the process; a test runs it before each frame, so an answer comes on
    // the frame after its call, as it would with an idle worker.
    static void DrainAll();

    const Options& GetOptions() const { return options_; }
    FaultScript& Faults() { return faults_; }

private:
    class Worker;
    // What the worker alone touches.
    struct Backend {
        std::unique_ptr<PlatformDatabase> db;
        std::string deviceId;
    };
    // What the answers set, on the main thread; shared so an answer that comes after the platform
    // is gone touches nothing freed.
    struct Session {
        bool isSetup = false;
        std::optional<PlayerInfo> player;
        std::optional<PlayerInfo> conflictingPlayer;  // the other player of the last conflict
    };

    // Runs the callback at the start of the next frame (at once when no frame loop exists).
    static void Deliver(std::function<void()> fn);
    // Runs work on the worker; the function it returns is the answer, delivered on the main thread.
    void Run(std::function<std::function<void()>(Backend&)> work);
    std::optional<SdkResult> Fault(const std::string& operation, std::int32_t failDetail);
    std::optional<SdkResult> RequirePlayer() const;
    // The answer of a fault or a refusal, delivered on the next frame.
    void Refuse(const SdkResult& result, ResultCallback callback);
    void SignInAs(std::optional<std::pair<ProviderType, std::string>> account, SignInCallback callback);
    void LinkAccount(ProviderType provider, std::string account, ConnectCallback callback);
    static nlohmann::json DialogAnswer(const std::string& dialog);

    Options options_;
    SdkConfig config_;
    int configureCount_ = 0;
    FaultScript faults_;
    std::function<void()> providerChanged_;
    std::shared_ptr<Session> session_ = std::make_shared<Session>();
    Backend backend_;
    std::unique_ptr<Worker> worker_;  // last: joined before the rest goes
};

}  // namespace engine::sdk
