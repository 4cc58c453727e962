#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/render/Letterbox.h"
#include "platform/render/PixelBuffer.h"
#include "platform/render/SdlInputBridge.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TempDir;

namespace {

// A window of any shape keeps the game's 9:16 frame whole, centred between bars; pointer events in
// window pixels land on what is drawn under them.
class WindowFrameTest : public ::testing::Test {
protected:
    WindowFrameTest()
        : engine(std::make_unique<HeadlessRenderer>(540, 960)),
          renderer(static_cast<HeadlessRenderer*>(engine.Get().GetRenderer())) {}
    void SetUp() override {
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();  // 1080 x 1920 reference, matched by width
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }
    void TearDown() override { Screen::Reset(); }

    // A box anchored at one corner of the canvas, in canvas units.
    GameObject* Corner(const char* name, glm::vec2 anchor, glm::vec2 size, Color color) {
        auto* g = GameObject::Create(name, canvas);
        auto* rt = g->AddComponent<RectTransform>();
        rt->SetAnchorMin(anchor);
        rt->SetAnchorMax(anchor);
        rt->SetPivot(anchor);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition({0, 0});
        g->AddComponent<Image>()->SetColor(color);
        return g;
    }
    // A left click at a window pixel counted from the window's top-left, as SDL reports it.
    void ClickWindow(int x, int y) {
        for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
            SDL_Event e;
            std::memset(&e, 0, sizeof e);
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
            SdlInputBridge::Handle(e, nullptr);
            engine.RunFrames(1);
        }
    }
    PixelBuffer Shot() {
        engine.RunFrames(1);
        const std::string path = (dir.Path() / "frame.png").string();
        EXPECT_TRUE(renderer->SaveScreenshot(path));
        SDL_Surface* loaded = IMG_Load(path.c_str());
        EXPECT_NE(loaded, nullptr) << IMG_GetError();
        PixelBuffer out = PixelBuffer::FromSurface(loaded);
        SDL_FreeSurface(loaded);
        return out;
    }
    static uint32_t Rgb(Color c) {
        return 0xFF000000u | (uint32_t(c.r * 255.f + .5f) << 16) | (uint32_t(c.g * 255.f + .5f) << 8) |
               uint32_t(c.b * 255.f + .5f);
    }

    TempDir dir;
    testing_support::TestEngine engine;
    HeadlessRenderer* renderer;
    GameObject* canvas = nullptr;
};

TEST_F(WindowFrameTest, EveryWindowShapeGetsTheLargestCentredPortraitFrame) {
    struct Case {
        int windowW, windowH;
        Rect frame;  // in window pixels from the bottom-left
    };
    for (const Case& c : {
             Case{540, 960, {0, 0, 540, 960}},      // the game's own shape: no bars
             Case{1600, 900, {547, 0, 506, 900}},   // landscape: bars at the sides
             Case{960, 960, {210, 0, 540, 960}},    // square
             Case{540, 1200, {0, 120, 540, 960}},   // taller than the game: bars above and below
             Case{1081, 1920, {0, 0, 1080, 1920}},  // one pixel too wide
         }) {
        SCOPED_TRACE(std::to_string(c.windowW) + "x" + std::to_string(c.windowH));
        renderer->Resize(c.windowW, c.windowH);
        EXPECT_EQ(Screen::FrameRect(), c.frame);
        EXPECT_EQ(Screen::Width(), int(c.frame.width));
        EXPECT_EQ(Screen::Height(), int(c.frame.height));
        EXPECT_EQ(Screen::WindowWidth(), c.windowW);
        // The canvas spans the frame: 1080 units wide whatever the window.
        engine.RunFrames(1);
        auto* rt = RectTransform::Of(canvas);
        EXPECT_NEAR(rt->Rect().width, 1080.f, 0.01f);
        EXPECT_NEAR(rt->Rect().height, 1080.f * c.frame.height / c.frame.width, 0.01f);
    }
}

TEST_F(WindowFrameTest, ALandscapeWindowShowsBothEndsOfTheGameBetweenBars) {
    const Color top = Color::FromHex(0x7E9CFF), bottom = Color::FromHex(0xFF9EBB);
    Corner("Top", {0.5f, 1.f}, {1080, 100}, top);        // where the title stands
    Corner("Bottom", {0.5f, 0.f}, {1080, 100}, bottom);  // where the loading gauge runs
    renderer->Resize(1600, 900);
    PixelBuffer p = Shot();
    ASSERT_EQ(p.width, 1600);
    ASSERT_EQ(p.height, 900);
    // PNG rows count from the top: the frame is x 547..1052.
    EXPECT_EQ(p.At(800, 5), Rgb(top)) << "the top of the game is on screen";
    EXPECT_EQ(p.At(800, 894), Rgb(bottom)) << "so is its bottom";
    EXPECT_EQ(p.At(550, 450), Rgb(Painter::kBackground));
    EXPECT_EQ(p.At(100, 450), Rgb(Letterbox::kBarColor)) << "left bar";
    EXPECT_EQ(p.At(1500, 450), Rgb(Letterbox::kBarColor)) << "right bar";
    EXPECT_EQ(p.At(546, 5), Rgb(Letterbox::kBarColor)) << "the bar ends where the frame begins";
}

TEST_F(WindowFrameTest, AClickInTheWindowReachesTheButtonDrawnUnderIt) {
    auto* g = Corner("Button", {0.f, 0.f}, {200, 200}, Color::White());  // bottom-left of the frame
    int clicks = 0;
    g->AddComponent<Button>()->onClick().AddListener([&clicks] { ++clicks; });
    renderer->Resize(1600, 900);
    engine.RunFrames(1);
    // 200 units are 200 * 506 / 1080 = 93.7 pixels; the frame starts at x 547.
    ClickWindow(547 + 40, 900 - 40);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_NEAR(Input::GetTouch(0).position.x, 40.5f, 0.01f) << "touches are in the frame's pixels";
    // The same window pixel offset left, on the bar, hits nothing.
    ClickWindow(547 - 40, 900 - 40);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Screen::InFrame({547 - 40, 40}));
    // Back to the game's shape, the bars go and the button sits at the window's corner again.
    renderer->Resize(540, 960);
    engine.RunFrames(1);
    ClickWindow(40, 960 - 40);
    EXPECT_EQ(clicks, 2);
}

}  // namespace
