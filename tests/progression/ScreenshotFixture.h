#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "core/IngameWaypoint.h"
#include "core/Localize.h"
#include "core/data/CareType.h"
#include "platform/engine/Rect.h"
#include "platform/render/PixelBuffer.h"
#include "support/FakeTutorial.h"
#include "support/TestEngine.h"

class DraggableObject;

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace screenshots {

// What the engine shows now, as a screenshot would: 0xAARRGGBB, rows top to bottom.
engine::PixelBuffer CaptureFrame(testing_support::TestEngine& engine);
// The screen pixels (origin bottom-left) an object covers: its rect for a UI object, the bounds of its
// shown sprites through the main camera for a world object; clipped to the screen.
engine::Rect ScreenRectOf(engine::GameObject* element);
// The share (0..1) of the pixels inside rect that differ between two frames of the same size.
double ChangedShare(const engine::PixelBuffer& a, const engine::PixelBuffer& b, const engine::Rect& rect);
// Expects the element to be seen: hiding it changes at least a quarter of its rect's pixels (an element
// covered, drawn off screen, transparent or left out changes fewer). It is shown again afterwards.
void ExpectShown(testing_support::TestEngine& engine, engine::GameObject* element);
// Expects a text to say something, to be drawn (glyphs cover only part of a box, so a smaller share
// changes) and to stay inside its box.
void ExpectShown(testing_support::TestEngine& engine, engine::Text* text);

// A language and the suffix of the file names written in it.
using Language = std::pair<Localization::Languages, const char*>;

// Every screen is looked at in English, Japanese and Arabic.
inline auto AllLanguages() {
    return ::testing::Values(Language{Localization::Languages::English, "en"},
                             Language{Localization::Languages::Japanese, "ja"},
                             Language{Localization::Languages::Arabic, "ar"});
}

// The whole game on a headless 540x960 engine in the parameter's language, for tests that render its
// screens into screenshots/ of the build folder. SetUp of each test starts the game, sets up its own
// state and loads the in-game scene; the records go back to a new game's at the end.
class ScreenshotTest : public ::testing::TestWithParam<Language> {
protected:
    // Files are named <prefix>_<name>_<language>.png; a shot lets the screen settle that many seconds.
    explicit ScreenshotTest(std::string prefix, double settle = 0.5)
        : prefix_(std::move(prefix)), settle_(settle) {}

    // A new game's records (no local saves), the engine, every layer's registers, the language, and
    // coins and gems to show.
    void StartGame();
    // The registers of the layers above this one, run by StartGame after the others (none here).
    virtual void RegisterHigherLayers() {}
    // The first run counts as finished (until TearDown).
    void FinishTutorial();
    // The in-game scene and its first frames, the entry popups of the start closed.
    void LoadIngame();
    // StartGame, then the in-game scene after the first run: the room, the bars, the pet and its
    // looks set up, the tutorial finished.
    void LoadIngameAfterTheFirstRun();
    // After StartGame and the test's own records: the in-game scene as the game reaches it, with these
    // foods in the kitchen, the preferences kept in prefsDir (closed again in TearDown), the sprites and
    // tables loaded and every manager started.
    void LoadIngameThroughTheGameManager(std::initializer_list<std::pair<const char*, int>> foods,
                                         const std::filesystem::path& prefsDir);
    // Moves the view to a waypoint and lets the camera arrive.
    void Go(IngameWaypoint waypoint);
    // At the bathtub: the soap, after it has placed count bubbles in a widening spiral round the pet, as
    // a drag over the pet leaves them, and gone back to where it rests. Null when there is no soap.
    static DraggableObject* LatherThePet(int count, float spread);
    void TearDown() override;

    // Lets the screen settle and writes it under its FileStem.
    void Shoot(const std::string& name) { Shoot(name, settle_); }
    void Shoot(const std::string& name, double settle);
    virtual std::string FileStem(const std::string& name) const {
        return prefix_ + "_" + name + "_" + Suffix();
    }
    const char* Suffix() const { return GetParam().second; }

    // The element (or the text, which must say something) is seen in the frame shown now.
    void ExpectShown(engine::GameObject* element) { screenshots::ExpectShown(*engine, element); }
    void ExpectShown(engine::Text* text) { screenshots::ExpectShown(*engine, text); }

    // The pet's care value of type set to value.
    static void SetCare(CareType type, int value);

    std::unique_ptr<testing_support::TestEngine> engine;

private:
    std::string prefix_;
    double settle_;
    testing_support::FakeTutorial tutorial_;
    bool tutorialFinished_ = false;
    bool prefsOpen_ = false;
};

}  // namespace screenshots
