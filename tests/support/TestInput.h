#pragma once
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "support/TestEngine.h"

namespace engine {
class GameObject;
}

namespace testing_support {

// Touches for tests, through the same input queue the window feeds. Points are screen pixels with
// the origin at the bottom-left. Each step queues its event and runs one frame.
class TestInput {
public:
    explicit TestInput(TestEngine& engine) : engine_(engine) {}

    // The screen centre of an object's rect (brings layout up to date).
    static glm::vec2 CenterOf(engine::GameObject* g);
    // The first active loaded object with this name, preferring one a player could tap (not in a view
    // faded out by its canvas group); nullptr when there is none.
    static engine::GameObject* FindByName(const std::string& name);

    void Press(glm::vec2 p, int64_t finger = 1);
    void MoveTo(glm::vec2 p, int64_t finger = 1);
    void Release(glm::vec2 p, int64_t finger = 1);
    void Cancel(glm::vec2 p, int64_t finger = 1);
    // Down in one frame, up in the next.
    void Tap(glm::vec2 p, int64_t finger = 1);
    // Taps the centre of the named object; false when there is no such object.
    bool TapObject(const std::string& name, int64_t finger = 1);
    // Down at from, `frames` even steps to `to` (one frame each), then up at `to`.
    void Drag(glm::vec2 from, glm::vec2 to, int frames, int64_t finger = 1);

private:
    TestEngine& engine_;
};

}  // namespace testing_support
