/*
 * Checks the tint that lights produce at a world position. Contributions of the enabled, active
 * lights are added and clamped, and with none left the tint falls back to white rather than black.
 * The test adds a directional light, then a point light, and switches them off again.
 */
#include "platform/world/Light.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

TEST(LightTest, DirectionalTintsEverywhereAndALampGlowsWithinItsRange) {
    TestEngine engine;
    ExpectColor(Light::TintAt({0, 0, 0}), Color::White());  // no lights: as drawn

    Light* main = GameObject::Create("MainLight")->AddComponent<Light>();
    main->SetColor({0.4f, 0.4f, 0.6f});
    main->SetIntensity(0.5f);
    // Colour times intensity, 0.4 * 0.5 = 0.2 and 0.6 * 0.5 = 0.3, whatever the position.
    ExpectColor(Light::TintAt({100, 0, 0}), {0.2f, 0.2f, 0.3f, 1.f});

    GameObject* lampObject = GameObject::Create("LampLight");
    lampObject->GetTransform()->SetPosition({10, 0, 0});
    Light* lamp = lampObject->AddComponent<Light>();
    lamp->SetType(Light::Type::Point);
    lamp->SetColor({1.f, 0.8f, 0.4f});
    // At distance 2 of 4 the lamp gives (0.5, 0.4, 0.2), which added to (0.2, 0.2, 0.3) makes
    // (0.7, 0.6, 0.5).
    lamp->SetRange(4.f);
    // Halfway to its range the lamp adds half its colour; beyond it, nothing.
    ExpectColor(Light::TintAt({12, 0, 0}), {0.7f, 0.6f, 0.5f, 1.f});
    ExpectColor(Light::TintAt({15, 0, 0}), {0.2f, 0.2f, 0.3f, 1.f});
    // At the lamp the sum is clamped.
    ExpectColor(Light::TintAt({10, 0, 0}), {1.f, 1.f, 0.7f, 1.f});

    lamp->SetEnabled(false);
    ExpectColor(Light::TintAt({10, 0, 0}), {0.2f, 0.2f, 0.3f, 1.f});
    main->GetGameObject()->SetActive(false);
    ExpectColor(Light::TintAt({10, 0, 0}), Color::White());
}

}  // namespace
