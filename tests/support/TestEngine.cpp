/*
 * Gives tests a temporary folder and an engine whose frames advance when asked. The frame helpers
 * go through Tick, which runs the registered callbacks before the engine's own step.
 */
#include "support/TestEngine.h"

#include "support/GlobalState.h"

#include <random>

#include "platform/engine/Input.h"
#include "platform/engine/SceneManager.h"
#include "platform/store/FileWriter.h"

namespace testing_support {

TempDir::TempDir() {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = base / ("tibbelot-test-" + std::to_string(rd()));
        // False means the name is already taken, so another random one is tried.
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
    // The writes asked for into the folder land before it goes.
    engine::store::FileWriter::Flush();
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

TestEngine::TestEngine(std::unique_ptr<engine::Renderer> renderer) {
    ResetGlobalState();
    engine_ = std::make_unique<engine::Engine>(std::move(renderer));
}

TestEngine::~TestEngine() {
    // The engine goes first, since its teardown may still touch the global state reset next.
    engine_.reset();
    ResetGlobalState();
}

void TestEngine::Tick(double dt) {
    for (auto& fn : beforeFrame_) fn();
    engine_->Tick(dt);
}

void TestEngine::RunFrames(int n, double dt) {
    for (int i = 0; i < n; ++i) Tick(dt);
}

void TestEngine::RunFor(double seconds, double dt) {
    // The small margin stops rounding in the summed dt from adding an extra frame.
    for (double t = 0; t < seconds - 1e-9; t += dt) Tick(dt);
}

void TestEngine::PressBackKey() {
    engine::Input::InjectKeyPress(engine::KeyCode::Escape);
    Tick(kFrame);
}

}  // namespace testing_support
