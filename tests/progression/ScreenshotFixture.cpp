/*
 * Runs the game without a window for screenshot tests and measures whether things can be seen. The
 * checks capture a frame, hide the element, capture again and count the pixels that changed inside
 * its screen rect. ScreenshotTest starts the game, loads the in-game scene by one of two ways,
 * moves the view and writes pictures. Its flags record what was registered or opened, so that
 * TearDown undoes just that.
 */
#include "ScreenshotFixture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <utility>

#include <unistd.h>

#include "core/Register.h"
#include "core/Services.h"
#include "core/boot/GameManager.h"
#include "core/boot/SceneController.h"
#include "core/data/DataTableLoader.h"
#include "core/data/FoodData.h"
#include "core/data/PlayerData.h"
#include "core/data/RoomSaveData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "pet/CharacterManager.h"
#include "pet/DraggableObject.h"
#include "pet/Register.h"
#include "pet/VisualController.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/world/Camera.h"
#include "platform/world/ScreenBounds.h"
#include "platform/world/SpriteRenderer.h"
#include "progression/Register.h"
#include "support/CareValues.h"
#include "support/Screenshot.h"
#include "ui/PopupManager.h"
#include "ui/Register.h"
#include "ui/UIManager.h"

namespace screenshots {

// Goes through a PNG file: the renderer saves it, SDL_image reads it back and the file is removed.
// If saving fails, the frame returned is empty.
engine::PixelBuffer CaptureFrame(testing_support::TestEngine& engine) {
    std::filesystem::create_directories("screenshots");
    // Test programs run side by side in one folder: each writes a file of its own.
    const std::string path = "screenshots/.frame_" + std::to_string(::getpid()) + ".png";
    if (!engine.Get().GetRenderer()->SaveScreenshot(path)) return {};
    SDL_Surface* loaded = IMG_Load(path.c_str());
    engine::PixelBuffer frame = engine::PixelBuffer::FromSurface(loaded);
    if (loaded) SDL_FreeSurface(loaded);
    std::filesystem::remove(path);
    return frame;
}

engine::Rect ScreenRectOf(engine::GameObject* element) {
    engine::Rect r;
    if (engine::RectTransform* rt = engine::RectTransform::Of(element)) {
        r = rt->ScreenRect();
    } else if (engine::Camera* camera = engine::Camera::main()) {
        r = engine::ScreenRectOfShownSprites(element, *camera);
    }
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    // The edges are clamped, not the size. On a 540 wide screen, a rect from -20 to 80 becomes 0
    // to 80, and one from 600 to 700 collapses to width 0 at the right edge.
    const float x0 = std::clamp(r.x, 0.f, w), y0 = std::clamp(r.y, 0.f, h);
    const float x1 = std::clamp(r.XMax(), 0.f, w), y1 = std::clamp(r.y + r.height, 0.f, h);
    return engine::Rect{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

namespace {
// The pixels inside rect that differ between two frames, and all the pixels inside it.
std::pair<long, long> Changed(const engine::PixelBuffer& a, const engine::PixelBuffer& b,
                              const engine::Rect& rect) {
    // Frames that are empty or differ in size count as no change, so a failed capture makes the
    // visibility checks fail instead of pass.
    if (a.Empty() || a.width != b.width || a.height != b.height) return {0, 0};
    // Rounds outward, so that pixels the rect covers only in part are counted, and stays within
    // the picture.
    const int x0 = std::max(0, static_cast<int>(std::floor(rect.x)));
    const int x1 = std::min(a.width, static_cast<int>(std::ceil(rect.XMax())));
    // The pictures' rows run top to bottom, the rect's y upward.
    const int y0 = std::max(0, a.height - static_cast<int>(std::ceil(rect.y + rect.height)));
    // The end row is exclusive. A rect at y 400 with height 200 in a 960 high picture gives rows
    // 360 up to, but not including, 560.
    const int y1 = std::min(a.height, a.height - static_cast<int>(std::floor(rect.y)));
    long all = 0, changed = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            ++all;
            changed += a.At(x, y) != b.At(x, y);
        }
    return {changed, all};
}
}  // namespace

double ChangedShare(const engine::PixelBuffer& a, const engine::PixelBuffer& b, const engine::Rect& rect) {
    const auto [changed, all] = Changed(a, b, rect);
    // A rect without pixels gives 0 rather than a division by zero.
    return all ? static_cast<double>(changed) / static_cast<double>(all) : 0.0;
}

void ExpectShown(testing_support::TestEngine& engine, engine::GameObject* element) {
    // Leaves only this function on null; the calling test goes on.
    ASSERT_NE(element, nullptr);
    const std::string name = element->Name();
    EXPECT_TRUE(element->ActiveInHierarchy()) << name << " is not shown";
    const engine::Rect rect = ScreenRectOf(element);
    EXPECT_GT(rect.width * rect.height, 0.f) << name << " covers no part of the screen";
    // No engine frames are run between the two captures, so the game's own movement doesn't add to
    // the difference.
    const engine::PixelBuffer with = CaptureFrame(engine);
    element->SetActive(false);
    const engine::PixelBuffer without = CaptureFrame(engine);
    element->SetActive(true);
    // A 340x200 element needs at least 17000 changed pixels.
    EXPECT_GE(ChangedShare(with, without, rect), 0.25) << name << " is hardly seen in its rect";
}

void ExpectShown(testing_support::TestEngine& engine, engine::Text* text) {
    ASSERT_NE(text, nullptr);
    const std::string name = text->GetGameObject()->Name();
    EXPECT_FALSE(text->GetText().empty()) << name << " says nothing";
    EXPECT_TRUE(text->GetGameObject()->ActiveInHierarchy()) << name << " is not shown";
    const engine::Rect box = ScreenRectOf(text->GetGameObject());
    const engine::PixelBuffer with = CaptureFrame(engine);
    text->GetGameObject()->SetActive(false);
    const engine::PixelBuffer without = CaptureFrame(engine);
    text->GetGameObject()->SetActive(true);
    // Glyphs cover only part of their box, but they must be drawn, and inside it (its outline may
    // reach a few pixels out).
    EXPECT_GE(ChangedShare(with, without, box), 0.03) << name << " is hardly seen in its box";
    const float pad = 4.f;
    // A 300x60 box is widened to 308x68 for the overflow check only; the share above is measured
    // on the box itself.
    const engine::Rect padded{box.x - pad, box.y - pad, box.width + 2 * pad, box.height + 2 * pad};
    const engine::Rect screen{0, 0, static_cast<float>(with.width), static_cast<float>(with.height)};
    const long inside = Changed(with, without, padded).first;
    const long all = Changed(with, without, screen).first;
    // The padded box lies within what the whole-screen count covers, so this holds only when both
    // counts are equal: a single changed pixel outside the padding fails it.
    EXPECT_GE(inside, all) << name << " (\"" << text->GetText() << "\") runs out of its box";
}

void ScreenshotTest::StartGame() {
    // Comes first, since the coins and gems set at the end must land in the new records.
    Data::StaticData::RecreateAllForTests();
    SaveNLoadManager::IsBlockLocalSave = true;
    engine =
        std::make_unique<testing_support::TestEngine>(std::make_unique<engine::HeadlessRenderer>(540, 960));
    core::Register();
    pet::Register();
    ui::Register();
    progression::Register();
    RegisterHigherLayers();
    Localization::Localize::SetRunLanguage(GetParam().first);
    Localization::Localize::Instance()->SetCurrentLanguage(GetParam().first);
    Data::StaticData::Player().SetCoin(2000);
    Data::StaticData::Player().SetGem(60);
}

void ScreenshotTest::FinishTutorial() {
    // The registry is handed the address of a member, so TearDown has to unregister it before the
    // fixture is destroyed.
    core::Services::Register<core::ITutorial>(&tutorial_);
    tutorialFinished_ = true;
}

void ScreenshotTest::LoadIngame() {
    engine::SceneManager::LoadScene("Ingame");
    // The popups can be closed only once the scene has started and opened them; the extra frame
    // below then shows the screen without them.
    engine->RunFrames(3);
    // The entry popups of a new game's start (the attendance check) are closed: the screens looked at
    // are the home's own.
    if (auto* popups = PopupManager::Instance()) popups->CloseAll();
    engine->RunFrames(1);
}

void ScreenshotTest::LoadIngameAfterTheFirstRun() {
    StartGame();
    Data::StaticData::Room().OnLoaded();
    // The first run is over, so the home shows the pet and every part of the bars.
    FinishTutorial();
    // Tables and managers are started by hand here, before the scene loads; the other way in
    // leaves the managers to GameManager.
    DataTableLoader::Instance()->StartProcess();
    UIManager::Instance()->Init();
    CharacterManager::Instance()->Init();
    VisualController::Instance()->Init();
    SceneController::Instance()->SetCurrentSceneName(SceneName::Ingame);
    LoadIngame();
}

// Doesn't call StartGame: the engine must exist already, because LoadIngame runs frames on it.
void ScreenshotTest::LoadIngameThroughTheGameManager(std::initializer_list<std::pair<const char*, int>> foods,
                                                     const std::filesystem::path& prefsDir) {
    Data::StaticData::Room().OnLoaded();
    Data::StaticData::Food().OnLoaded();
    // Added after OnLoaded has run on the food records, and before the scene loads.
    for (auto [id, n] : foods) Data::StaticData::Food().AddFood(id, n);
    engine::PlayerPrefs::Open(prefsDir / "prefs.json");
    prefsOpen_ = true;
    engine::SpriteRegistry::LoadDefinitions();
    DataTableLoader::Instance()->StartProcess();
    GameManager::Initialize();
    SceneController::Instance()->SetCurrentSceneName(SceneName::Ingame);
    LoadIngame();
}

void ScreenshotTest::Go(IngameWaypoint waypoint) {
    if (auto* view = VisualController::Instance()) view->MoveToWaypoint(waypoint);
    // The time passes even when there is no view to move.
    engine->RunFor(2.5);
}

DraggableObject* ScreenshotTest::LatherThePet(int count, float spread) {
    auto soaps = engine::FindObjectsOfType<DraggableObject>();
    CharacterManager* pets = CharacterManager::Instance();
    // Also null when there is no current pet to lather.
    if (soaps.empty() || !pets || !pets->CurrentCharacterObj()) return nullptr;
    DraggableObject* soap = soaps.front();
    engine::Transform* t = soap->GetGameObject()->GetTransform();
    const glm::vec3 rest = t->Position();
    const glm::vec3 pet = pets->CurrentCharacterObj()->GetTransform()->Position();
    for (int i = 0; i < count; ++i) {
        // Each bubble turns 2.4 radians further and lies further out by spread. With spread 0.1,
        // the first is at radius 0.15, offset (0.15, 0.55) from the pet; the second is at radius
        // 0.25, offset about (-0.18, 0.70).
        const float a = static_cast<float>(i) * 2.4f, r = 0.15f + spread * static_cast<float>(i);
        t->SetPosition(pet + glm::vec3(std::cos(a) * r, 0.55f + std::sin(a) * r * 0.9f, -0.3f));
        // Called after each move, so that each bubble belongs to a new position of the soap.
        soap->PlaceBubble();
    }
    t->SetPosition(rest);
    return soap;
}

// Local saving stays blocked until the engine is gone, and only then are the records replaced. The
// flags let this run for tests that never finished the tutorial or opened the preferences.
void ScreenshotTest::TearDown() {
    if (tutorialFinished_) core::Services::Unregister<core::ITutorial>(&tutorial_);
    tutorialFinished_ = false;
    // Clears the language override that StartGame set, so it doesn't reach later tests.
    Localization::Localize::SetRunLanguage(std::nullopt);
    engine.reset();
    SaveNLoadManager::IsBlockLocalSave = false;
    Data::StaticData::RecreateAllForTests();
    if (prefsOpen_) engine::PlayerPrefs::Close();
    prefsOpen_ = false;
}

void ScreenshotTest::Shoot(const std::string& name, double settle) {
    engine->RunFor(settle);
    testing_support::WriteScreenshot(*engine, FileStem(name));
}

void ScreenshotTest::SetCare(CareType type, int value) {
    testing_support::SetCare(type, value);
}

}  // namespace screenshots
