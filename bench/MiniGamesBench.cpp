#include <benchmark/benchmark.h>

#include <SDL.h>
#include <box2d/b2_world.h>

#include <memory>
#include <vector>

#include "core/RandomUtil.h"
#include "minigames/football/Football.h"
#include "minigames/football/FootballAIScript.h"
#include "minigames/football/FootballPitch.h"
#include "minigames/football/FootballPlayer.h"
#include "minigames/matching/MatchingField.h"
#include "minigames/matching/PairObject.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/SpriteRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/engine/rx/ReactiveProperty.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/render/Painter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

using namespace engine;
using namespace minigames;

namespace {

constexpr int kWidth = 540, kHeight = 960;
// One frame of 0.02 s runs exactly one fixed step, so a frame and a step of Box2D alone compare.
constexpr double kFrame = PhysicsWorld2D::kFixedDeltaTime;

// A game field in a 540 x 960 canvas, drawn by the software painter as a frame would be.
struct FieldScene {
    Engine engine{std::make_unique<HeadlessRenderer>(kWidth, kHeight)};
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<Painter> painter = std::make_unique<Painter>(renderer);
    GameObject* canvas = nullptr;
    PhysicsWorld2D* field = nullptr;

    FieldScene() {
        RandomUtil::Seed(21);
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
    }
    ~FieldScene() {
        painter.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    bool draw = true;
    void Frame() {
        engine.Tick(kFrame);
        if (!draw) return;
        painter->PaintFrame(kWidth, kHeight);
        SDL_RenderFlush(renderer);
    }
};

// A match in play: the computer chasing and kicking, the player's footballer running after a finger
// that circles in its half, the ball bouncing off the walls.
struct FootballScene : FieldScene {
    FootballPitch pitch;
    int frame = 0;
    FootballScene() {
        pitch = FootballPitch::Build(canvas, {0.f, 0.f});
        field = pitch.field->GetComponent<PhysicsWorld2D>();
        pitch.ball->Body()->SetVelocity({900.f, 1400.f});
        for (int i = 0; i < 30; ++i) Step();  // sprites drawn, bodies made
    }
    void Step() {
        const float a = static_cast<float>(frame++) * 0.05f;
        Input::QueueTouch(1, frame == 1 ? TouchPhase::Began : TouchPhase::Moved,
                          {270.f + 150.f * std::cos(a), 300.f + 120.f * std::sin(a)});
        Frame();
    }
};

// The largest field the deal makes: 48 pieces pulled together and jostling, zoomed out to 1.1.
struct MatchingScene : FieldScene {
    MatchingField play;
    rx::ReactiveProperty<bool> matchPlaying{false};
    rx::ReactiveProperty<bool> hintOn{false};
    MatchingScene() {
        play = MatchingField::Build(canvas, {0.f, 0.f}, {1000.f, 1400.f});
        field = play.playScreen->GetComponent<PhysicsWorld2D>();
        play.playScreen->GetTransform()->SetLocalScale({1.1f, 1.1f, 1.f});
        for (int i = 0; i < 48; ++i) {
            GameObject* g = Instantiate(play.pieceTemplate, play.playScreen);
            auto* piece = g->GetComponent<PairObject>();
            piece->pieceId = i;
            piece->Init([](PairObject&) {}, matchPlaying, hintOn);
            piece->Setup(i % 47, SpriteRegistry::Get(MatchingField::SpriteName(i % 47)));
            g->GetTransform()->SetLocalPosition({static_cast<float>(RandomUtil::Range(-10, 11)),
                                                 static_cast<float>(RandomUtil::Range(-10, 11)), 0.f});
            g->SetActive(true);
        }
        for (int i = 0; i < 30; ++i) Frame();
    }
};

void BM_FootballFrame(benchmark::State& state) {
    FootballScene scene;
    for (auto _ : state) scene.Step();
}
BENCHMARK(BM_FootballFrame)->Unit(benchmark::kMicrosecond);

// The same without drawing: the step through the wrapper, FixedUpdate, Update and the events.
void BM_FootballFrameNoDraw(benchmark::State& state) {
    FootballScene scene;
    scene.draw = false;
    for (auto _ : state) scene.Step();
}
BENCHMARK(BM_FootballFrameNoDraw)->Unit(benchmark::kMicrosecond);

// The floor: the same Box2D world, one step, with nothing of the game around it.
void BM_FootballBox2DStepAlone(benchmark::State& state) {
    FootballScene scene;
    b2World& world = scene.field->Box2DWorld();
    for (auto _ : state) world.Step(PhysicsWorld2D::kFixedDeltaTime, 8, 3);
}
BENCHMARK(BM_FootballBox2DStepAlone)->Unit(benchmark::kMicrosecond);

void BM_MatchingFrame48(benchmark::State& state) {
    MatchingScene scene;
    for (auto _ : state) scene.Frame();
}
BENCHMARK(BM_MatchingFrame48)->Unit(benchmark::kMicrosecond);

void BM_MatchingFrame48NoDraw(benchmark::State& state) {
    MatchingScene scene;
    scene.draw = false;
    for (auto _ : state) scene.Frame();
}
BENCHMARK(BM_MatchingFrame48NoDraw)->Unit(benchmark::kMicrosecond);

void BM_MatchingBox2DStepAlone48(benchmark::State& state) {
    MatchingScene scene;
    b2World& world = scene.field->Box2DWorld();
    for (auto _ : state) world.Step(PhysicsWorld2D::kFixedDeltaTime, 8, 3);
}
BENCHMARK(BM_MatchingBox2DStepAlone48)->Unit(benchmark::kMicrosecond);

}  // namespace
