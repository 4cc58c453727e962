/*
 * Builds the object trees of the game's scenes and registers the builders under the text that
 * ToString gives, the same text SceneController passes to SceneManager for a load. The start scene
 * gets the game manager and the bootstrap controller, the title scene gets its full screen and the
 * TitleController that drives the gauge, and the in-game scene gets only empty named roots. Code
 * that fills those roots finds them by name through SceneRoot. RegisterScenes has to run before
 * the first scene load, since a load goes by the registered name.
 */
#include "core/boot/Scenes.h"

#include <stdexcept>
#include <string>

#include "core/Localize.h"
#include "core/boot/BootstrapController.h"
#include "core/boot/DevFeature.h"
#include "core/boot/GameManager.h"
#include "core/boot/InternetChecker.h"
#include "core/boot/SceneName.h"
#include "core/boot/SceneRoots.h"
#include "core/boot/TitleController.h"
#include "core/input/CustomDragThresholdEvents.h"
#include "core/localization/Extend.h"
#include "core/localization/LocalizableText.h"
#include "core/localization/LocalizeImage.h"
#include "core/localization/LocalizeText.h"
#include "core/localization/ShippedImages.h"
#include "platform/device/Application.h"
#include "platform/device/Settings.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

using namespace engine;

namespace boot {

namespace {

// Each field's own default is passed as the fallback, so a setting that is absent leaves the value
// Config was built with.
Config ReadConfig() {
    Config c;
    c.UseSpreadsheetUpdater = Settings::Get<bool>("/dev/UseSpreadsheetUpdater", c.UseSpreadsheetUpdater);
    c.TargetFrameRate = Settings::Get<int>("/dev/TargetFrameRate", c.TargetFrameRate);
    c.VSyncCount = Settings::Get<int>("/dev/VSyncCount", c.VSyncCount);
    return c;
}

void BuildBootstrap(Scene&) {
    CustomDragThresholdEvents::CreateInScene();
    // The start scene carries the game manager with its development settings.
    auto* gm = GameObject::Create("GameManager");
    auto* dev = gm->AddComponent<DevFeature>(ReadConfig());
    gm->AddComponent<GameManager>()->devFeature = dev;
    GameObject::Create("BootstrapController")->AddComponent<BootstrapController>();
}

void BuildTitle(Scene&) {
    CustomDragThresholdEvents::CreateInScene();
    ui::UiBuilder b("TitleCanvas");
    b.Background(Color::FromHex(0xFFF4E6), Color::FromHex(0xFFE3C7));
    // The logo of the player's language, the name of the game in its own script; the name as text
    // where no logo ships.
    Text* name = nullptr;
    auto* localize = Localization::Localize::Instance();
    // The shipped images have to be added before the lookup below, or a logo that comes only from
    // them would not be found and the text label would be used.
    if (localize) Localization::AddShippedImages(*localize);
    if (localize && localize->imageDict[Localization::ImageLocalizeInfo::ImageKey::Logo].size() > 0) {
        auto* logo = GameObject::Create("Logo", b.Root());
        auto* rt = logo->AddComponent<RectTransform>();
        rt->SetAnchorMin({0.5f, 0.5f});
        rt->SetAnchorMax({0.5f, 0.5f});
        rt->SetAnchoredPosition({0, 420});
        logo->AddComponent<Image>()->SetPreserveAspect(true);
        logo->AddComponent<Localization::LocalizeImage>(Localization::ImageLocalizeInfo::ImageKey::Logo,
                                                        true);
    } else {
        // Only this path sets name; it stays null when the logo is shown, which is why it is
        // tested before LocalizableText is added further down.
        name = b.Label("Title", "Tibbelot", {0, 420}, 150, Color::FromHex(0x5A4636), Color::White(), 6);
        name->GetGameObject()->AddComponent<Localization::LocalizeText>("title_name");
    }
    // One of the game's own species greets the player, drawn as it is in the game.
    auto* pet = GameObject::Create("Pet", b.Root());
    auto* petRt = pet->AddComponent<RectTransform>();
    petRt->SetAnchorMin({0.5f, 0.5f});
    petRt->SetAnchorMax({0.5f, 0.5f});
    petRt->SetAnchoredPosition({0, 60});
    petRt->SetSizeDelta({520, 520});
    auto* petImage = pet->AddComponent<Image>();
    petImage->SetSprite(SpriteRegistry::Get(std::string(kTitleSpeciesSprite)));
    petImage->SetPreserveAspect(true);
    petImage->SetRaycastTarget(false);
    auto* track = b.Panel("LoadingGaugeBack", {0, -520}, {560, 72}, Color::FromHex(0xFFFFFF), 36,
                          Color::FromHex(0xE8C9A6), 4);
    // The starting width of 64 equals TitleController::loadingGaugeInitValue. A full gauge is 64 +
    // 448 = 512 wide, which stays inside the 560-wide track.
    auto* gauge = b.Bar(track, "LoadingGauge", {64, 48}, Color::FromHex(0xFF9EBB));
    auto* version =
        b.Label("Version", "Version : " + Application::Version(), {0, -860}, 40, Color::FromHex(0x8A7360));
    if (localize)
        localize->Subscribe(
            [version = Ref<Text>(version)](Localization::Languages) {
                // The subscription holds a Ref and not a bare pointer, so a language change after
                // the label is gone finds null and does nothing.
                if (Text* t = version.Get())
                    t->SetText(Localization::Extend::ToLocalize("title_version", Application::Version()));
            },
            version);
    // Both labels take the face of the language (the game manager has set the font registry up).
    if (name) name->GetGameObject()->AddComponent<Localization::LocalizableText>();
    version->GetGameObject()->AddComponent<Localization::LocalizableText>();
    GameObject::Create("InternetChecker")->AddComponent<InterentChecker::InternetChecker>();
    auto* title = GameObject::Create("TitleController")->AddComponent<TitleController>();
    // Without this reference SetLoadingGaugeWidth finds no image and returns, so the gauge would
    // stay at its starting width.
    title->ImageLoadingGauge = gauge;
}

// The skeleton only: the layers above fill it through their contributions.
void BuildIngame(Scene&) {
    CustomDragThresholdEvents::CreateInScene();
    // Roots are made from the constants in SceneRoots.h because SceneRoot looks them up by the
    // same text.
    GameObject::Create(std::string(kWorldRoot));
    GameObject::Create(std::string(kRoomsRoot));
    ui::UiBuilder(std::string(kMainCanvas), kMainCanvasOrder);
    ui::UiBuilder(std::string(kPopupCanvas), kPopupCanvasOrder);
    ui::UiBuilder(std::string(kOverlayCanvas), kOverlayCanvasOrder);
}

}  // namespace

// Turns FindRoot's null into an exception, so callers can use the result without a null test and a
// missing root is reported by scene and name where it is first asked for.
GameObject* SceneRoot(Scene& scene, std::string_view name) {
    if (GameObject* root = scene.FindRoot(name)) return root;
    throw std::logic_error("scene " + scene.Name() + " has no root " + std::string(name));
}

void RegisterScenes() {
    SceneManager::RegisterScene(std::string(ToString(SceneName::Bootstrap)), BuildBootstrap);
    SceneManager::RegisterScene(std::string(ToString(SceneName::Title)), BuildTitle);
    SceneManager::RegisterScene(std::string(ToString(SceneName::Ingame)), BuildIngame);
    // The island has the same roots as the home: its world, the bars and the popups' canvases.
    SceneManager::RegisterScene(std::string(ToString(SceneName::CollectiblesLand)), BuildIngame);
}

}  // namespace boot
