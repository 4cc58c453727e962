#include "platform/world/WorldPainter.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <string>
#include <thread>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Sprite.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Painter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RenderMode.h"
#include "platform/world/Camera.h"
#include "platform/world/Light.h"
#include "platform/world/SpriteRenderer.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

constexpr int kSize = 100;

// Paints the world pass into a software surface and reads pixels back.
class WorldPainterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(kSize, kSize);
        surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        painter = std::make_unique<WorldPainter>(renderer);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();
        cam->GetTransform()->SetPosition({0.f, 0.f, -10.f});
    }
    void TearDown() override {
        painter.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        Screen::Reset();
    }
    SpriteRenderer* Square(const char* name, uint32_t argb, glm::vec3 at) {
        auto sprite = Sprite::Create(name, 100, 100, std::vector<uint32_t>(100 * 100, argb));
        GameObject* g = GameObject::Create(name);
        g->GetTransform()->SetPosition(at);
        auto* sr = g->AddComponent<SpriteRenderer>();
        sr->SetSprite(sprite);
        return sr;
    }
    // Pixel (x, y) with y counted from the bottom, as 0xRRGGBB; drawUntil as the painters pass it.
    uint32_t Paint(int x, int y, SpriteRasters::TimePoint drawUntil = SpriteRasters::kWaitForIt) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        painter->DrawWorld(kSize, kSize, drawUntil);
        painter->DrawOverlayParticles(kSize, kSize);
        SDL_RenderFlush(renderer);
        const auto* row =
            static_cast<const uint32_t*>(surface->pixels) + (kSize - 1 - y) * (surface->pitch / 4);
        return row[x] & 0xFFFFFFu;
    }

    TestEngine engine;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<WorldPainter> painter;
};

TEST_F(WorldPainterTest, NearerSpritesCoverFartherOnesUnlessTheirOrderIsLower) {
    SpriteRenderer* far = Square("far", 0xFFFF0000u, {0.f, 0.f, 5.f});
    Square("near", 0xFF0000FFu, {0.f, 0.f, 0.f});
    EXPECT_EQ(Paint(50, 50), 0x0000FFu);
    far->SetSortingOrder(1);
    EXPECT_EQ(Paint(50, 50), 0xFF0000u);
    // Off the projected quads the background shows.
    EXPECT_EQ(Paint(1, 1), 0x000000u);
}

TEST_F(WorldPainterTest, LightsTintWhatTheyLight) {
    Square("white", 0xFFFFFFFFu, {0.f, 0.f, 0.f});
    Light* main = GameObject::Create("MainLight")->AddComponent<Light>();
    main->SetColor({0.f, 0.5f, 1.f});
    const uint32_t c = Paint(50, 50);
    EXPECT_EQ(c >> 16, 0u);
    EXPECT_NEAR(static_cast<int>((c >> 8) & 0xFF), 128, 2);
    EXPECT_EQ(c & 0xFF, 0xFFu);
}

TEST_F(WorldPainterTest, OverlayParticlesDrawAtTheirScreenPixels) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    RectTransform::Ensure(canvas);
    GameObject* effect = GameObject::Create("Sparkle", canvas);
    RectTransform::Ensure(effect);
    ParticleSystem* ps = effect->AddComponent<ParticleSystem>();
    ps->SetRateOverTime(0.f);
    ps->AddBurst({0.f, 1});
    ps->SetStartSpeed(0.f);
    ps->SetShapeRadius(0.f);
    ps->SetStartSize(10.f);
    ps->SetStartColor({0.f, 1.f, 0.f});
    RectTransform::Of(canvas)->LayoutTree();
    effect->GetTransform()->SetPosition({20.f, 70.f, 0.f});
    ps->Step(0.01f);
    ASSERT_EQ(ps->ParticleCount(), 1);
    EXPECT_EQ(Paint(20, 70) & 0x00FF00u, 0x00FF00u);
    EXPECT_EQ(Paint(70, 20), 0x000000u);
}

}  // namespace

namespace {

// A world-space canvas is drawn upright at its projected position, not at raw pixel coordinates.
TEST(WorldCanvasTest, WorldCanvasIsDrawnFacingTheCameraAtItsProjectedPosition) {
    TestEngine engine;
    Screen::SetSize(kSize, kSize);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        auto painter = std::make_unique<Painter>(renderer);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();
        cam->GetTransform()->SetPosition({0.f, 0.f, -10.f});

        GameObject* canvasObject = GameObject::Create("Bubble");
        canvasObject->AddComponent<Canvas>()->SetRenderMode(RenderMode::WorldSpace);
        auto* rt = RectTransform::Of(canvasObject);
        rt->SetSizeDelta({2, 2});  // two world units wide
        rt->GetTransform()->SetPosition({2.f, 0.f, 0.f});
        GameObject* fill = GameObject::Create("Fill", canvasObject);
        auto* img = fill->AddComponent<Image>();
        img->SetColor(Color::FromHex(0xFF0000));
        auto* frt = RectTransform::Of(fill);
        frt->SetAnchorMin({0, 0});
        frt->SetAnchorMax({1, 1});
        frt->SetSizeDelta({0, 0});

        const glm::vec3 centre =
            cam->GetComponent<Camera>()->WorldToScreenPoint({2.f, 0.f, 0.f}, kSize, kSize);
        painter->PaintFrame(kSize, kSize);
        auto pixel = [&](int x, int yFromBottom) {
            auto* px = static_cast<uint32_t*>(surface->pixels);
            return px[(kSize - 1 - yFromBottom) * (surface->pitch / 4) + x] & 0xFFFFFF;
        };
        EXPECT_EQ(pixel(static_cast<int>(centre.x), static_cast<int>(centre.y)), 0xFF0000u);
        EXPECT_NE(pixel(2, 2), 0xFF0000u);  // not at the raw pixel coordinates near the origin

        cam->GetTransform()->SetPosition({0.f, 0.f, 10.f});  // now the canvas is behind the camera
        cam->GetTransform()->SetRotation(glm::quat(1, 0, 0, 0));
        painter->PaintFrame(kSize, kSize);
        EXPECT_NE(pixel(static_cast<int>(centre.x), static_cast<int>(centre.y)), 0xFF0000u);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    Screen::Reset();
}

}  // namespace

namespace {

// Sprites outside the camera's view are skipped before they are rasterised; one that reaches the
// screen's edge still draws.
TEST_F(WorldPainterTest, SpritesOutsideTheViewAreNeitherDrawnNorRasterised) {
    std::map<std::string, int> rasterised;
    auto drawn = [&](const std::string& name, uint32_t argb, glm::vec3 at) {
        auto sprite = Sprite::CreateDrawn(name, 100, 100, [&rasterised, name, argb](int w, int h) {
            ++rasterised[name];
            return std::vector<uint32_t>(static_cast<size_t>(w) * h, argb);
        });
        GameObject* g = GameObject::Create(name);
        g->GetTransform()->SetPosition(at);
        g->AddComponent<SpriteRenderer>()->SetSprite(sprite);
    };
    // At 10 units a 60-degree view reaches about 5.77 units either side of the centre.
    drawn("centre", 0xFF0000FFu, {0.f, 0.f, 0.f});
    drawn("right", 0xFFFF0000u, {12.f, 0.f, 0.f});
    drawn("below", 0xFFFF0000u, {0.f, -9.f, 0.f});
    drawn("edge", 0xFF00FF00u, {6.1f, 0.f, 0.f});  // its left half reaches the right border
    EXPECT_EQ(Paint(50, 50), 0x0000FFu);
    EXPECT_EQ(Paint(99, 50), 0x00FF00u);
    EXPECT_EQ(rasterised["centre"], 1);
    EXPECT_EQ(rasterised["edge"], 1);
    EXPECT_EQ(rasterised.count("right"), 0u);
    EXPECT_EQ(rasterised.count("below"), 0u);
}

}  // namespace

namespace {

// A drawn world sprite gets a bitmap of the size its quad covers on screen, whatever its layout size:
// far or small on screen means a small bitmap, near or scaled up a large one, each to the next size step.
TEST_F(WorldPainterTest, DrawnSpritesAreRasterisedAtTheSizeTheyCoverOnScreen) {
    struct Case {
        const char* name;
        float distance;  // from the camera
        float scale;     // of the transform
    };
    const Case cases[] = {
        {"far", 10.f, 1.f}, {"near", 4.f, 1.f}, {"scaled up", 10.f, 3.f}, {"wide", 10.f, 0.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<glm::ivec2> asked;
        auto sprite = Sprite::CreateDrawn(c.name, 400, 200, [&asked](int w, int h) {
            asked.push_back({w, h});
            return std::vector<uint32_t>(static_cast<size_t>(w) * h, 0xFF00FF00u);
        });
        GameObject* g = GameObject::Create(c.name);
        g->GetTransform()->SetPosition({0.f, 0.f, c.distance - 10.f});
        // "wide" is stretched across only: its bitmap keeps its layout height's share of the screen.
        const glm::vec3 scale = c.scale > 0.f ? glm::vec3(c.scale) : glm::vec3(2.f, 1.f, 1.f);
        g->GetTransform()->SetLocalScale(scale);
        g->AddComponent<SpriteRenderer>()->SetSprite(sprite);
        EXPECT_EQ(Paint(50, 50), 0x00FF00u);
        Camera* cam = Camera::main();
        ASSERT_NE(cam, nullptr);
        // The sprite's 100 layout pixels a world unit, seen at its distance.
        const float perLayoutPixel = cam->PixelsPerUnitAt(c.distance, kSize) / 100.f;
        const glm::ivec2 expected =
            SpriteRasters::SizeFor(*sprite, perLayoutPixel * scale.x, perLayoutPixel * scale.y);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0], expected);
        EXPECT_LT(asked[0].x, 400);
        g->SetActive(false);
    }
}

}  // namespace

namespace {

// Holds back every drawing too large for a frame to make until it is opened (or a few seconds passed,
// so a frame that waits for one ends, late); records whether one was drawn, and where.
struct Gate {
    std::promise<void> open;
    std::shared_future<void> opened = open.get_future().share();
    std::atomic<bool> bigDrawn{false};
    std::atomic<bool> bigDrawnOnFrameThread{false};
    std::thread::id frameThread = std::this_thread::get_id();
    bool isOpen = false;
    ~Gate() { Open(); }
    void Open() {
        if (!isOpen) open.set_value();
        isOpen = true;
    }
    // Small bitmaps in one colour, the large ones in another, so a picture tells which is shown.
    std::shared_ptr<engine::Sprite> Make(const char* name) {
        return Sprite::CreateDrawn(name, 100, 100, [this](int w, int h) {
            const bool big = w * h > SpriteRasters::kMaxPixelsInFrame;
            if (big) {
                opened.wait_for(std::chrono::seconds(3));
                if (std::this_thread::get_id() == frameThread) bigDrawnOnFrameThread = true;
                bigDrawn = true;
            }
            return std::vector<uint32_t>(static_cast<size_t>(w) * h, big ? 0xFF0000FFu : 0xFF00FF00u);
        });
    }
};

// A frame with the window's raster time that moves the camera to another room draws that room at
// once: the sprite's nearest size already made stands in, or a small one drawn at once when none is,
// while the workers draw the size asked for (all of them busy here, so nothing is done in time). The
// exact bitmap replaces it a frame after it is done.
TEST_F(WorldPainterTest, ARoomChangeInAWindowDrawsItsFirstFrameWithoutWaitingForASprite) {
    struct Case {
        const char* name;
        bool seenFromAfar;  // made before at a small size
    };
    const Case cases[] = {{"seen from afar", true}, {"never seen", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Gate gate;
        // Every worker is kept on a held-back bitmap, with more of them queued ahead of the room's.
        std::vector<std::shared_ptr<engine::Sprite>> busy;
        for (int i = 0; i < 8; ++i) {
            busy.push_back(gate.Make("busy"));
            SpriteRasters::Prefetch(busy.back(), {200, 200});
        }
        GameObject* home = GameObject::Create("Home room");
        home->AddComponent<SpriteRenderer>()->SetSprite(
            Sprite::Create("home", 100, 100, std::vector<uint32_t>(100 * 100, 0xFFFF0000u)));
        GameObject* room = GameObject::Create("Other room");
        room->GetTransform()->SetPosition({20.f, 0.f, 0.f});
        room->AddComponent<SpriteRenderer>()->SetSprite(gate.Make(c.name));
        // Near enough that the room's sprite covers the whole screen.
        Transform* cam = Camera::main()->GetTransform();
        if (c.seenFromAfar) {
            cam->SetPosition({20.f, 0.f, -10.f});
            EXPECT_EQ(Paint(50, 50), 0x00FF00u);
        }
        cam->SetPosition({0.f, 0.f, -0.5f});
        EXPECT_EQ(Paint(50, 50), 0xFF0000u);

        cam->SetPosition({20.f, 0.f, -0.5f});
        const auto budget = std::chrono::steady_clock::now() + std::chrono::milliseconds(4);
        EXPECT_EQ(Paint(50, 50, budget), 0x00FF00u) << "the room's stand-in is not drawn";
        EXPECT_FALSE(gate.bigDrawn) << "the frame waited for the room's bitmap";
        EXPECT_FALSE(gate.bigDrawnOnFrameThread);

        gate.Open();
        for (int i = 0; i < 300 && SpriteRasters::PendingCount() > 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(Paint(50, 50, std::chrono::steady_clock::now()), 0x0000FFu)
            << "the exact bitmap is not shown";
        EXPECT_FALSE(gate.bigDrawnOnFrameThread);
        home->SetActive(false);
        room->SetActive(false);
    }
}

}  // namespace
