#include "ui/Register.h"

#include <string>

#include "core/Services.h"
#include "core/boot/BootSteps.h"
#include "core/boot/GameManager.h"
#include "core/boot/SceneName.h"
#include "core/boot/SceneRoots.h"
#include "core/services/IPopupRelay.h"
#include "pet/CareUi.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "ui/CareActionUiService.h"
#include "ui/MainUiScene.h"
#include "ui/MainUiService.h"
#include "ui/PopupManager.h"
#include "ui/PopupServices.h"
#include "ui/UIManager.h"
#include "ui/UITextureLoader.h"
#include "ui/shop/PopupShop.h"

namespace ui {

namespace {
// What the pet layer asks of the main UI.
class CareUiService : public pet::ICareUi {
public:
    void SetAllCareGaugesInstantly() override {
        if (auto* m = UIManager::Instance()) m->SetAllCareGaugesInstantly();
    }
    void SetWakeupTimeText(const std::string& text) override {
        if (auto* m = UIManager::Instance()) m->SetWakeupTimeText(text);
    }
    void RemoveAllFloatingUIItems(engine::Transform*) override {}
    void StartCameraShake(float, float) override {}
};

// The in-game start's entry popups go through the popup service's relay.
class PopupRelayService : public core::IPopupRelay {
public:
    void ShowRelayPopup(std::vector<Entry> popups, std::function<void()> onComplete) override {
        PopupManager* manager = PopupManager::Instance();
        if (!manager) {
            core::IPopupRelay::Null().ShowRelayPopup(std::move(popups), std::move(onComplete));
            return;
        }
        std::vector<PopupManager::RelayInfo> infos;
        for (auto& [name, open] : popups)
            infos.emplace_back(name, [open = std::move(open)]() -> UIPopup* {
                engine::GameObject* popup = open ? open() : nullptr;
                return popup ? popup->GetComponent<UIPopup>() : nullptr;
            });
        manager->ShowRelayPopup(std::move(onComplete), std::move(infos));
    }
};
}  // namespace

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
    RegisterShop();
    core::Services::Register<core::IPopupRelay>(&relay);
    core::Services::Register<core::IGenericPopups>(&genericPopups);
    Load::BootSteps().Add(60, "UITextureLoader", [] { return UITextureLoader::Instance(); });
    GameManager::InitializeSteps().Add(10, "UIManager", [] { UIManager::Instance()->Init(); });
    // The bars lie over the home, which comes first.
    engine::SceneManager::AddSceneContribution(
        std::string(ToString(SceneName::Ingame)), 200,
        [](engine::Scene& scene) { BuildMainUi(*boot::SceneRoot(scene, boot::kMainCanvas)); });
}

}  // namespace ui
