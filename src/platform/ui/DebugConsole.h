#pragma once
#include <cstdint>

#include "platform/engine/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace ui {

// The in-game console: the latest log lines over the top of the screen, above every canvas. It
// lives for the whole run once created; while hidden it costs nothing but its object.
class DebugConsole : public engine::Component {
public:
    static constexpr int ShownLines = 24;

    // The console of this run, created on first use when create is set (else none until then).
    static DebugConsole* Instance(bool create = true);
    void SetVisible(bool visible);
    bool IsVisible() const;
    // What the console shows now (for tests).
    const std::string& ShownText() const;

    void Update() override;

private:
    void Refresh();
    engine::Text* text_ = nullptr;
    std::uint64_t shownCount_ = UINT64_MAX;
};

}  // namespace ui
