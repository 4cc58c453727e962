/*
 * Applies the start settings, then finishes starting in a routine that waits for the save key,
 * loads the options record and connects the permission, console and log handling. Update watches
 * for the Escape key and walks a chain of back handlers. The cheat and console switches are
 * reactive properties created on first read, and either can turn logs on. The back chain, the
 * initialize steps and the initialized flag are static, so they outlive an instance and are reset
 * through StaticState.
 */
#include "core/boot/GameManager.h"

#include <algorithm>

#include "core/Logger.h"
#include "core/Services.h"
#include "core/boot/DevFeature.h"
#include "core/data/SaveNLoadManager.h"
#include "core/localization/FontManager.h"
#include "core/services/IDebugConsole.h"
#include "core/services/IPopupOpeners.h"
#include "platform/device/Application.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/StaticState.h"

using engine::Application;
using engine::PlayerPrefs;

bool GameManager::IsInitialized = false;

// Built on the first call, so the list exists whichever caller reaches it first, static
// initialisers included.
std::vector<GameManager::BackAction>& GameManager::BackActions() {
    static std::vector<BackAction> actions;
    return actions;
}

namespace {
[[maybe_unused]] const bool kInitializedReset =
    engine::StaticState::Register("GameManager::IsInitialized", [] { GameManager::IsInitialized = false; });
[[maybe_unused]] const bool kBackActionsReset =
    engine::StaticState::Register("GameManager::BackActions", [] { GameManager::BackActions().clear(); });
[[maybe_unused]] const bool kInitializeStepsReset = engine::StaticState::Register(
    "GameManager::InitializeSteps", [] { GameManager::InitializeSteps().Clear(); });
}  // namespace

// Parsed anew on each call; none when the application's version text is not a valid version.
std::optional<AppVersion> GameManager::Version() const {
    return AppVersion::Parse(Application::Version());
}

// The saved value is read once, on the first call. After that the property is the live value, so
// writing the saved value alone does not change it.
engine::rx::ReactiveProperty<bool>& GameManager::IsCheat() {
    if (!_isCheat) _isCheat.emplace(ToggleCheatSavedValue());
    return *_isCheat;
}

// Starts on in the editor and off elsewhere. Unlike the cheat switch, it has no saved value.
engine::rx::ReactiveProperty<bool>& GameManager::IsDebugConsole() {
    if (!_isDebugConsole) _isDebugConsole.emplace(Application::IsEditor());
    return *_isDebugConsole;
}

// A missing entry reads as 0, so the switch starts off; a stored number other than 1 also counts
// as off.
bool GameManager::ToggleCheatSavedValue() {
    return PlayerPrefs::GetInt("ToggleCheat", 0) == 1;
}
void GameManager::SetToggleCheatSavedValue(bool value) {
    PlayerPrefs::SetInt("ToggleCheat", value ? 1 : 0);
}

bool GameManager::UseSpreadsheetUpdater() const {
    return devFeature && devFeature->config.UseSpreadsheetUpdater;
}

// A devFeature set beforehand is kept; otherwise the component on the same object is used. With
// neither, the defaults of Config apply: a target of 60 frames and a vsync count of 1.
void GameManager::Start() {
    if (!devFeature) devFeature = GetComponent<DevFeature>();
    Config config = devFeature ? devFeature->config : Config{};
    Application::SetTargetFrameRate(config.TargetFrameRate);
    Application::SetVSyncCount(config.VSyncCount);
    SetScreenSleepTimeOut(-1);
    StartRoutine([this] { return StartWhenTheKeyIsReady(); });
}

engine::Task<> GameManager::StartWhenTheKeyIsReady() {
    // The options record is read with the save key, derived on a worker since the settings were read:
    // frames go on while it is derived rather than one frame waiting for it.
    SaveNLoadManager::StartKeyDerivation();
    // With the key already there, the routine goes on without giving up a frame here.
    if (!SaveNLoadManager::IsKeyReady())
        co_await engine::Until([] { return SaveNLoadManager::IsKeyReady(); });
    if (auto* save = SaveNLoadManager::Instance()) save->LoadDataFromLocal("OptionSaveData");
    if (auto* fonts = Localization::FontManager::Instance()) fonts->Initialize();
    // The delegate points at this object, so OnDestroy must remove an equal one; otherwise the
    // event would keep calling a destroyed manager.
    UserPermission::UserPermissionManager::OnUserPermissionChanged.AddUnique(
        engine::Delegate<void(UserPermission::PermissionGrade)>(this, &GameManager::OnUserPermissionChanged));
    // Kept in a member so that OnDestroy can end it.
    _debugConsoleSubscription = SubscribeIsDebugConsole(
        [](const bool& shown) { core::Services::Get<core::IDebugConsole>().SetVisible(shown); });
    ApplyLogSwitch();
    // Set last, because the title scene loads once IsStarted is true and expects the options
    // record to be applied by then.
    _started = true;
}

void GameManager::OnDestroy() {
    UserPermission::UserPermissionManager::OnUserPermissionChanged.Remove(
        engine::Delegate<void(UserPermission::PermissionGrade)>(this, &GameManager::OnUserPermissionChanged));
    _debugConsoleSubscription.Dispose();
}

// One switch is enough: cheat off and console on still gives logs.
void GameManager::ApplyLogSwitch() {
    CustomLogger::Logger::EnableLogs = IsCheat().Value() || IsDebugConsole().Value();
}

// This only turns logs on; a grade below Tester leaves the switch as it was.
void GameManager::OnUserPermissionChanged(UserPermission::PermissionGrade grade) {
    if (grade >= UserPermission::PermissionGrade::Tester) CustomLogger::Logger::EnableLogs = true;
}

void GameManager::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) RunBackActions();
}

void GameManager::RunBackActions() {
    // A snapshot, so a handler that unregisters itself does not skip its neighbour.
    auto chain = BackActions();
    // The first handler to return true ends the walk, so those behind it do not see the key. An
    // empty delegate is passed over.
    for (auto& action : chain)
        if (action && action()) return;
}

GameManager::InitializeRegistry& GameManager::InitializeSteps() {
    static InitializeRegistry managers("GameManager.Initialize");
    return managers;
}

// The flag is set after the walk, so if a step throws it stays false and the next call runs the
// steps from the beginning. For the same reason a step must not call Initialize itself.
void GameManager::Initialize() {
    if (IsInitialized) return;
    // A copy, so a manager that registers another while starting cannot upset the walk.
    const auto managers = InitializeSteps().Entries();
    for (const auto& manager : managers) manager.action();
    IsInitialized = true;
}

// The priority is a position in the chain as it stands now, and lower positions are asked first.
// With handlers A, B and C, priority 1 gives A, new, B, C; 0 or less puts the new one in front,
// and 3 or more puts it at the end. Later insertions can shift it, and an equal handler is not
// refused.
void GameManager::AddBackFunction(const BackAction& action, int priority) {
    auto& list = BackActions();
    if (list.empty())
        list.push_back(action);
    else if (priority <= 0)
        list.insert(list.begin(), action);
    else if (static_cast<int>(list.size()) >= priority)
        list.insert(list.begin() + priority, action);
    else
        list.push_back(action);
}

// Removes only the first equal handler, so one added twice needs two removals. An unknown handler
// is ignored.
void GameManager::RemoveBackFunction(const BackAction& action) {
    auto& list = BackActions();
    auto it = std::find(list.begin(), list.end(), action);
    if (it != list.end()) list.erase(it);
}

void GameManager::ShowGameExitPopup() {
    core::Services::Get<core::IPopupOpeners>().ShowYesNo("game_exit", [] { ExitGame(); });
}

void GameManager::ExitGame() {
    Application::Quit(0);
}

// This desktop build stands in for the phone: a restart relaunches the process.
void GameManager::ReStart() {
    RestartAndroid();
}

void GameManager::RestartAndroid() {
    if (Application::IsEditor()) return;
    // Saved before the relaunch, so that the new process reads the preferences set in this one.
    PlayerPrefs::Save();
    Application::Relaunch();
}

// The records are cleared before the restart. In the editor no relaunch follows, but the clearing
// and the reload of the options record still take place.
void GameManager::RestartGame(bool clearSaveData) {
    if (clearSaveData) {
        if (auto* save = SaveNLoadManager::Instance()) {
            save->ResetAllLocalData();
            save->LoadDataFromLocal("OptionSaveData");
        }
    }
    ReStart();
}

// Needs a grade above User; without a permission manager nothing changes. Both the live and the
// saved value are set, since IsCheat reads the saved one only on its first call.
void GameManager::ToggleCheat() {
    auto* permission = UserPermission::UserPermissionManager::Instance();
    if (!permission || permission->GetPermissionGrade() <= UserPermission::PermissionGrade::User) return;
    bool next = !IsCheat().Value();
    IsCheat().SetValue(next);
    SetToggleCheatSavedValue(next);
}

void GameManager::ToggleDebugConsole() {
    IsDebugConsole().SetValue(!IsDebugConsole().Value());
}

engine::rx::Subscription GameManager::SubscribeIsCheat(std::function<void(const bool&)> action) {
    return IsCheat().Subscribe(std::move(action));
}
engine::rx::Subscription GameManager::SubscribeIsDebugConsole(std::function<void(const bool&)> action) {
    return IsDebugConsole().Subscribe(std::move(action));
}

void GameManager::SetScreenSleepTimeOut(int seconds) {
    engine::Screen::SetSleepTimeout(seconds);
}
