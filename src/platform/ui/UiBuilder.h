#pragma once
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/Color.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace ui {

// A small fluent helper for scene UI trees: one overlay canvas at the 1080x1920 reference, with
// children placed by their centre in reference units (x right, y up, origin at the centre).
class UiBuilder {
public:
    explicit UiBuilder(const std::string& canvasName, int sortingOrder = 0);
    // Builds into a canvas that exists already.
    explicit UiBuilder(engine::GameObject* canvasRoot) : root_(canvasRoot) {}

    engine::GameObject* Root() const { return root_; }

    // A full-screen vertical gradient.
    engine::Image* Background(const engine::Color& top, const engine::Color& bottom);
    engine::Text* Label(const std::string& name, const std::string& text, glm::vec2 centre, int fontSize,
                        const engine::Color& color, std::optional<engine::Color> outline = std::nullopt,
                        float outlineWidth = 0, engine::GameObject* parent = nullptr);
    // A white rounded panel with an outline and a soft shadow.
    engine::GameObject* Panel(const std::string& name, glm::vec2 centre, glm::vec2 size,
                              const engine::Color& fill, float radius, const engine::Color& outline,
                              float outlineWidth, engine::GameObject* parent = nullptr);
    // A bar inside parent, anchored at its left edge and growing to the right.
    engine::Image* Bar(engine::GameObject* parent, const std::string& name, glm::vec2 size,
                       const engine::Color& fill, float inset = 12);

private:
    engine::GameObject* Child(const std::string& name, engine::GameObject* parent);
    engine::GameObject* root_ = nullptr;
};

}  // namespace ui
