#pragma once
#include <gtest/gtest.h>

#include "platform/engine/tween/Factory.h"
#include "platform/engine/tween/Manager.h"

namespace engine::tween {

// An empty tween manager for each test, ticked by hand.
class TweenFixture : public ::testing::Test {
protected:
    void SetUp() override { Manager::Clear(); }
    void TearDown() override { Manager::Clear(); }

    // A linear float tween on v.
    static Tween Linear(float& v, float end, float duration) {
        return To([&v] { return v; }, [&v](float x) { v = x; }, end, duration).SetEase(Ease::Linear);
    }
    static void Tick(float dt) { Manager::Tick(dt, dt); }
};

}  // namespace engine::tween
