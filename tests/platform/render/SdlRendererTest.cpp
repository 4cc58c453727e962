/*
 * Runs the engine on a 320 x 480 SDL window and checks what crosses between the two: key, window
 * and quit events coming in, the vsync setting and the drawn picture going out. Tests push events
 * onto SDL's own queue, run a frame so that they are picked up, and then read Input, Application
 * or the renderer. Application and Screen hold their state for the whole process, so it is put
 * back after each test.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "platform/device/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/render/SdlRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TempDir;
using testing_support::TestEngine;

namespace {

// SDL's dummy video driver gives a real window backend without a display.
class SdlRendererTest : public ::testing::Test {
protected:
    // The hint has to be set before the renderer is made, because SDL picks its video driver when
    // video starts. If that throws, the skip returns from here at once and the test body is not
    // run.
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        try {
            auto r = std::make_unique<SdlRenderer>(320, 480);
            // The plain pointer is taken before the move hands ownership to the engine; it is good
            // only as long as the engine lives.
            renderer = r.get();
            engine = std::make_unique<TestEngine>(std::move(r));
        } catch (const std::exception& e) {
            GTEST_SKIP() << "no dummy video driver: " << e.what();
        }
        Application::ResetQuit();
    }
    // Also runs after a skipped SetUp, when engine is still null and reset() does nothing. The
    // engine goes first, so the renderer is gone before the hint and the shared settings change
    // under it.
    void TearDown() override {
        engine.reset();
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        Application::ResetQuit();
        Application::SetFocus(true);
        Application::SetPaused(false);
        Application::SetVSyncCount(1);
        Screen::Reset();
    }
    // SDL_PushEvent copies the event into the queue, so the local may go out of scope before a
    // frame reads it.
    static void PushKey(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }
    static void PushWindowEvent(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        SDL_PushEvent(&e);
    }

    SdlRenderer* renderer = nullptr;
    std::unique_ptr<TestEngine> engine;
};

TEST_F(SdlRendererTest, BackKeysReachInputAsEscape) {
    EXPECT_EQ(Screen::WindowWidth(), 320);
    EXPECT_EQ(Screen::WindowHeight(), 480);
    // The game keeps its 9:16 frame inside the 2:3 window.
    EXPECT_EQ(Screen::Width(), 270);
    EXPECT_EQ(Screen::Height(), 480);
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        PushKey(key, true);
        engine->RunFrames(1);
        EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << key;
        // The release is sent before the next key's turn, so the second key too starts from a
        // state where Escape is up.
        PushKey(key, false);
        engine->RunFrames(1);
        EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape)) << key;
    }
    PushKey(SDLK_RETURN, true);
    engine->RunFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
}

TEST_F(SdlRendererTest, WindowEventsReachApplication) {
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    engine->RunFrames(1);
    EXPECT_FALSE(Application::IsFocused());
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    engine->RunFrames(1);
    EXPECT_TRUE(Application::IsFocused());
    EXPECT_FALSE(Application::QuitRequested());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    engine->RunFrames(1);
    EXPECT_TRUE(Application::QuitRequested());
    EXPECT_EQ(Application::ExitCode(), 0);
}

// Hears the pause the way a game component does.
class PauseProbe : public Component {
public:
    TIBBELOT_CLONEABLE(PauseProbe)
    PauseProbe() = default;
    PauseProbe(const PauseProbe&) = default;
    void Update() override {}
    void OnApplicationPause(bool paused) override { heard.push_back(paused); }
    std::vector<bool> heard;
};

TEST_F(SdlRendererTest, AMinimisedOrHiddenWindowPausesTheApplication) {
    auto* probe = GameObject::Create("Probe")->AddComponent<PauseProbe>();
    // Run once before any event, so the probe is in place when the first pause arrives.
    engine->RunFrames(1);
    for (auto [hide, show] : {std::pair{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                              std::pair{SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}}) {
        PushWindowEvent(hide);
        engine->RunFrames(1);
        EXPECT_TRUE(Application::IsPaused()) << int(hide);
        PushWindowEvent(show);
        engine->RunFrames(1);
        EXPECT_FALSE(Application::IsPaused()) << int(show);
    }
    // The exact list also shows that each change is told once: a repeated call, or one before the
    // first hide, would make it longer than four.
    EXPECT_EQ(probe->heard, (std::vector<bool>{true, false, true, false}));
}

TEST_F(SdlRendererTest, TheRendererFollowsTheVSyncSetting) {
    // The order switches vsync off, on, off and on again, and 2 shows that a count above one still
    // means on.
    for (int count : {0, 1, 0, 2}) {
        Application::SetVSyncCount(count);
        engine->RunFrames(1);
        EXPECT_EQ(renderer->VSyncOn(), count > 0) << count;
    }
    Application::SetVSyncCount(1);
}

TEST_F(SdlRendererTest, ScreenshotReadsBackTheFrame) {
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto* box = GameObject::Create("Box", canvas);
    box->AddComponent<Image>()->SetColor(Color::FromHex(0x5ED1C1));
    RectTransform::Of(box)->SetSizeDelta({100, 100});
    engine->RunFrames(1);

    TempDir dir;
    std::string path = (dir.Path() / "window.png").string();
    ASSERT_TRUE(renderer->SaveScreenshot(path));
    SDL_Surface* shot = IMG_Load(path.c_str());
    ASSERT_NE(shot, nullptr);
    // The loaded file may have another pixel layout; after this each pixel reads as 0xAARRGGBB.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
    ASSERT_NE(argb, nullptr);
    EXPECT_EQ(argb->w, 320);
    EXPECT_EQ(argb->h, 480);
    auto px = [&](int x, int y) {
        return static_cast<uint32_t*>(argb->pixels)[y * argb->pitch / 4 + x] & 0xFFFFFF;
    };
    EXPECT_EQ(px(160, 240), 0x5ED1C1u) << "the centred box";
    // The frame is 270 wide, leaving (320 - 270) / 2 = 25 px of bar on each side: x = 30 is just
    // inside the frame, x = 5 in the bar.
    EXPECT_EQ(px(30, 5), 0xFFF4E6u) << "the cream background";
    EXPECT_EQ(px(5, 5), 0x3B2E25u) << "the bar beside the game's frame";
    SDL_FreeSurface(argb);
    SDL_FreeSurface(shot);
}

}  // namespace
