/*
 * Connects the main UI to the interfaces through which the core and the pet layer reach it. The
 * adapter classes hold no state: each call looks up its target anew and passes the arguments on,
 * or falls back when the target is missing. Register creates one static object per service and
 * hands its address to the registry, then adds a boot step, a game manager step and the scene
 * contribution that builds the main UI.
 */
#include "ui/Register.h"

#include <string>

#include "core/Logger.h"
#include "core/Services.h"
#include "core/boot/BootSteps.h"
#include "core/boot/GameManager.h"
#include "core/boot/SceneName.h"
#include "core/boot/SceneRoots.h"
#include "core/services/IDebugConsole.h"
#include "core/services/IPopupRelay.h"
#include "pet/CareUi.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/DebugConsole.h"
#include "platform/world/Camera.h"
#include "ui/CameraShake.h"
#include "ui/CareActionUiService.h"
#include "ui/MainUiScene.h"
#include "ui/MainUiService.h"
#include "ui/PopupManager.h"
#include "ui/PopupServices.h"
#include "ui/UIManager.h"
#include "ui/UIManagerEffects.h"
#include "ui/UITextureLoader.h"
#include "ui/evolution/EvolutionUiScene.h"

namespace ui {

namespace {
// What the pet layer asks of the main UI.
class CareUiService : public pet::ICareUi {
public:
    // With no UI manager the call has no effect. The other plain forwarders that return nothing
    // behave the same, so callers need no check of their own.
    void SetAllCareGaugesInstantly() override {
        if (auto* m = UIManager::Instance()) m->SetAllCareGaugesInstantly();
    }
    void SetWakeupTimeText(const std::string& text) override {
        if (auto* m = UIManager::Instance()) m->SetWakeupTimeText(text);
    }
    void RemoveAllFloatingUIItems(engine::Transform* target) override {
        if (auto* m = UIManager::Instance()) m->RemoveAllFloatingUIItems(target);
    }
    // The shake belongs to a component on the main camera, not to the UI manager. A missing camera
    // and a camera without the component both leave shake null; camera is tested again to pick the
    // matching warning.
    void StartCameraShake(float duration, float strength) override {
        engine::Camera* camera = engine::Camera::main();
        CameraShake* shake = camera ? camera->GetGameObject()->GetComponent<CameraShake>() : nullptr;
        if (!shake) {
            CustomLogger::Logger::LogWarning(camera
                                                 ? "the main camera carries no CameraShake; it does not shake"
                                                 : "no main camera to shake");
            return;
        }
        shake->StartShake(duration, strength);
    }
    FloatingUIItem* CreateFloatingUIItem(FloatingUIItemType itemType, engine::Transform* target,
                                         const FloatingUIItemSettings* settings) override {
        auto* m = UIManager::Instance();
        return m ? m->CreateFloatingUIItem(itemType, target, settings) : nullptr;
    }
    bool RemoveFloatingUIItem(engine::Transform* target, FloatingUIItem* itemToRemove) override {
        auto* m = UIManager::Instance();
        return m && m->RemoveFloatingUIItem(target, itemToRemove);
    }
    void PlayMoneyEffect(glm::vec3 worldPos, int amount, Data::MoneyType moneyType) override {
        if (auto* m = UIManager::Instance()) m->PlayMoneyEffect(worldPos, amount, false, nullptr, moneyType);
    }
    void PlayPoopClearEffect(glm::vec3 worldPos) override {
        if (auto* m = UIManager::Instance()) m->PlayPoopClearEffect(worldPos, false);
    }
    // The action has to run even with no manager to block the screen. It then runs at once,
    // without the wait, so a caller that goes on inside it is not left hanging.
    void BlockScreenTouchForDuration(float duration, std::function<void()> action) override {
        if (auto* m = UIManager::Instance())
            m->BlockScreenTouchForDuration(duration, std::nullopt, std::move(action));
        else if (action)
            action();
    }
    void ShowSleepingBottomBar(bool asleep) override {
        if (auto* m = UIManager::Instance()) m->ShowSleepingBottomBar(asleep);
    }
};

// The in-game start's entry popups go through the popup service's relay.
class PopupRelayService : public core::IPopupRelay {
public:
    // Without a popup manager the null relay takes over the list and the completion, so onComplete
    // is handed on in both branches.
    void ShowRelayPopup(std::vector<Entry> popups, std::function<void()> onComplete) override {
        PopupManager* manager = PopupManager::Instance();
        if (!manager) {
            core::IPopupRelay::Null().ShowRelayPopup(std::move(popups), std::move(onComplete));
            return;
        }
        std::vector<PopupManager::RelayInfo> infos;
        // Each opener is moved out of the by-value list into its wrapper, so it outlives this
        // call; it runs when the wrapper is called, not here.
        for (auto& [name, open] : popups)
            infos.emplace_back(name, [open = std::move(open)]() -> UIPopup* {
                // The opener yields a game object while the relay wants the UIPopup on it. An
                // empty opener, a null object and an object without that component all give null.
                engine::GameObject* popup = open ? open() : nullptr;
                return popup ? popup->GetComponent<UIPopup>() : nullptr;
            });
        manager->ShowRelayPopup(std::move(onComplete), std::move(infos));
    }
};
// The console is made on the first time it is shown: most runs never show it.
class DebugConsoleService : public core::IDebugConsole {
public:
    // The visible argument doubles as the create flag, so hiding a console that was never made
    // does not make one.
    void SetVisible(bool visible) override {
        if (ui::DebugConsole* console = ui::DebugConsole::Instance(/*create=*/visible))
            console->SetVisible(visible);
    }
};
}  // namespace

// The services are function-local statics because the registry is given bare pointers: the objects
// must live on after this function returns.
void Register() {
    static MainUiService mainUi;
    static PopupOpenersService popups;
    static ToastService toasts;
    static CareUiService careUi;
    static PopupRelayService relay;
    static GenericPopupsService genericPopups;
    core::Services::Register<core::IMainUi>(&mainUi);
    core::Services::Register<core::IPopupOpeners>(&popups);
    core::Services::Register<IToastService>(&toasts);
    core::Services::Register<pet::ICareUi>(&careUi);
    static CareActionUiService careActionUi;
    core::Services::Register<pet::ICareActionUi>(&careActionUi);
    core::Services::Register<core::IPopupRelay>(&relay);
    core::Services::Register<core::IGenericPopups>(&genericPopups);
    static DebugConsoleService debugConsole;
    core::Services::Register<core::IDebugConsole>(&debugConsole);
    RegisterEffectParticles();
    Load::BootSteps().Add(60, "UITextureLoader", [] { return UITextureLoader::Instance(); });
    // The manager is looked up inside the step, so it must exist when the step runs, not when
    // Register does.
    GameManager::InitializeSteps().Add(10, "UIManager", [] { UIManager::Instance()->Init(); });
    // The bars lie over the home, which comes first.
    engine::SceneManager::AddSceneContribution(
        std::string(ToString(SceneName::Ingame)), 200,
        [](engine::Scene& scene) { BuildMainUi(*boot::SceneRoot(scene, boot::kMainCanvas)); });
    // The evolution bar, the evolution view, the species grid and the show's screen service.
    RegisterEvolution();
}

}  // namespace ui
