#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/Renderer.h"

namespace testing_support {

// A temporary folder removed with its contents when the object goes away.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::string Str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// An engine driven by hand: a fixed frame time, no display, and fresh process-wide state
// (ResetGlobalState) when it starts and when it ends.
class TestEngine {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit TestEngine(std::unique_ptr<engine::Renderer> renderer = nullptr);
    ~TestEngine();

    engine::Engine& Get() { return *engine_; }
    // Runs before every frame this engine runs, e.g. to wait for a worker thread so that what it posts
    // arrives on the next frame whatever the worker's timing.
    void BeforeEachFrame(std::function<void()> fn) { beforeFrame_.push_back(std::move(fn)); }
    void RunFrames(int n, double dt = kFrame);
    // Runs frames of dt until at least seconds of real time have passed.
    void RunFor(double seconds, double dt = kFrame);
    // Runs until pred holds or maxFrames have run; true when it held.
    template <class P>
    bool RunUntil(P pred, int maxFrames = 1000, double dt = kFrame) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            Tick(dt);
        }
        return pred();
    }
    void PressBackKey();

private:
    void Tick(double dt);

    std::unique_ptr<engine::Engine> engine_;
    std::vector<std::function<void()>> beforeFrame_;
};

}  // namespace testing_support
