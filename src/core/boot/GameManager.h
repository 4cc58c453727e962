#pragma once
#include <optional>
#include <vector>

#include "core/OrderedRegistry.h"
#include "core/Singleton.h"
#include "core/boot/AppVersion.h"
#include "core/boot/UserPermissionManager.h"
#include "platform/engine/Delegate.h"
#include "platform/engine/rx/ReactiveProperty.h"

class DevFeature;

// The process-wide control object: start settings, the back-key chain, exit and restart,
// the cheat switch, and the one-time initialisation of the in-game managers.
class GameManager : public Singleton<GameManager> {
public:
    static constexpr std::string_view TypeName = "GameManager";
    using BackAction = engine::Delegate<bool()>;

    static bool IsInitialized;
    static std::vector<BackAction>& BackActions();

    DevFeature* devFeature = nullptr;

    std::optional<AppVersion> Version() const;
    engine::rx::ReactiveProperty<bool>& IsCheat();
    engine::rx::ReactiveProperty<bool>& IsDebugConsole();
    static bool ToggleCheatSavedValue();
    static void SetToggleCheatSavedValue(bool value);
    bool UseSpreadsheetUpdater() const;

    // The in-game managers that Initialize starts, in order; each layer adds its own from its
    // Register(). The key is the manager's place times ten.
    using InitializeRegistry = core::OrderedRegistry<std::function<void()>>;
    static InitializeRegistry& InitializeSteps();
    static void Initialize();
    void AddBackFunction(const BackAction& action, int priority);
    void RemoveBackFunction(const BackAction& action);
    // Runs the chain in order until a handler consumes the key.
    static void RunBackActions();
    void ShowGameExitPopup();
    static void ExitGame();
    static void ReStart();
    static void RestartAndroid();
    static void RestartGame(bool clearSaveData);
    void ToggleCheat();
    void ToggleDebugConsole();
    engine::rx::Subscription SubscribeIsCheat(std::function<void(const bool&)> action);
    engine::rx::Subscription SubscribeIsDebugConsole(std::function<void(const bool&)> action);
    void SetScreenSleepTimeOut(int seconds);

    void Start() override;
    void Update() override;
    // Whether Start has loaded the options record and applied it (the title waits for it).
    bool IsStarted() const { return _started; }
    void OnDestroy() override;

private:
    engine::Task<> StartWhenTheKeyIsReady();
    void OnUserPermissionChanged(UserPermission::PermissionGrade grade);
    void ApplyLogSwitch();

    std::optional<engine::rx::ReactiveProperty<bool>> _isCheat;
    std::optional<engine::rx::ReactiveProperty<bool>> _isDebugConsole;
    engine::rx::Subscription _debugConsoleSubscription;
    bool _started = false;
};
