#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

namespace engine {

// A tint over what it lights. A directional light colours everything (the room's main light: white by
// day, a blue-grey dimness at night); a point light adds its colour around itself, fading to nothing at
// its range (the lamp's warm glow).
class Light : public Component {
public:
    TIBBELOT_CLONEABLE(Light)
    enum class Type { Directional, Point };

    Light() = default;
    ~Light() override;

    Type GetType() const { return type_; }
    void SetType(Type t) { type_ = t; }
    const engine::Color& GetColor() const { return color_; }
    void SetColor(const engine::Color& c) { color_ = c; }
    float Intensity() const { return intensity_; }
    void SetIntensity(float i) { intensity_ = i < 0.f ? 0.f : i; }
    float Range() const { return range_; }
    void SetRange(float r) { range_ = r < 0.f ? 0.f : r; }

    void OnEnable() override;
    void OnDisable() override;

    // The tint at a world point from every enabled light: the directional lights' colours times their
    // intensities, plus each point light's fading with distance, clamped to 0..1 (alpha 1). White when
    // no light is on, so a scene without lights looks as drawn.
    static engine::Color TintAt(const glm::vec3& worldPoint);

private:
    void Unregister();

    Type type_ = Type::Directional;
    engine::Color color_ = engine::Color::White();
    float intensity_ = 1.f;
    float range_ = 10.f;
    Fresh<bool> registered_ = false;
};

}  // namespace engine
