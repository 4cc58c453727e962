#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/world/BoxCollider.h"
#include "platform/world/Physics.h"
#include "platform/world/SphereCollider.h"

using namespace engine;

namespace {

// 1,000 colliders (half boxes, half spheres, some turned and scaled) scattered in a 40 m cube, and
// rays from the cube's edge towards random points inside it: about what a room full of tappable
// things asks of a touch, many times over.
struct Scene1000 {
    Scene1000() {
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> pos(-20.f, 20.f), size(0.2f, 2.f), angle(0.f, 360.f);
        for (int i = 0; i < 1000; ++i) {
            GameObject* g = GameObject::Create("C");
            g->GetTransform()->SetPosition({pos(rng), pos(rng), pos(rng)});
            if (i % 2 == 0) {
                g->GetTransform()->SetEulerAngles({angle(rng), angle(rng), 0.f});
                g->AddComponent<BoxCollider>()->SetSize({size(rng), size(rng), size(rng)});
            } else {
                g->AddComponent<SphereCollider>()->SetRadius(size(rng) * 0.5f);
            }
        }
        for (int i = 0; i < 256; ++i) {
            const glm::vec3 from(pos(rng), pos(rng), -25.f);
            const glm::vec3 to(pos(rng), pos(rng), pos(rng));
            rays.emplace_back(from, to - from);
        }
    }
    Engine engine;
    std::vector<Ray> rays;
};

void BM_Raycast1000(benchmark::State& state) {
    Scene1000 scene;
    size_t i = 0;
    for (auto _ : state) {
        auto hit = Physics::Raycast(scene.rays[i++ % scene.rays.size()]);
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_Raycast1000)->Unit(benchmark::kMicrosecond);

void BM_RaycastAll1000(benchmark::State& state) {
    Scene1000 scene;
    std::vector<RaycastHit> hits;
    size_t i = 0;
    for (auto _ : state) {
        Physics::RaycastAll(scene.rays[i++ % scene.rays.size()], hits);
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_RaycastAll1000)->Unit(benchmark::kMicrosecond);

}  // namespace
