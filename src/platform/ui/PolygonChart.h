#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Color.h"
#include "platform/ui/Image.h"

namespace engine {

// A filled and outlined polygon whose vertex i lies at a settable fraction of the radius, on a ray from
// the centre: vertex 0 points straight up, the others follow clockwise at equal angles. It draws into
// its own sprite, so it shows wherever an Image does.
class PolygonChart : public Image {
public:
    TIBBELOT_CLONEABLE(PolygonChart)
    PolygonChart() = default;

    Color fillColor = Color::White();
    Color outlineColor = Color::Black();
    float outlineWidth = 4.f;  // pixels of the layout size

    // Sets the number of vertices (fractions kept where they exist, new ones 0).
    void SetVertexCount(int count);
    int VertexCount() const { return static_cast<int>(fractions_.size()); }
    // The fraction is clamped to 0..1; a fraction that is not a number counts as 0. Out of range: nothing.
    void SetFraction(int index, float fraction);
    float Fraction(int index) const;
    // The vertices in 0..1 of the chart's box, y down (the centre is 0.5, 0.5).
    std::vector<glm::vec2> Vertices() const;
    // Draws the polygon at the layout size given, into the chart's sprite. With fewer than three
    // vertices, or every fraction 0, the chart shows nothing.
    void Redraw(int width, int height);

private:
    std::vector<float> fractions_;
};

}  // namespace engine
