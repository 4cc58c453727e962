#pragma once
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Rect.h"

namespace engine {

class Canvas;
class RectTransform;

// Base of everything a canvas draws: a colour and whether it takes pointer hits.
// Accessors are Get/Set-named where a plain name would hide a type (Color) in derived classes.
class Graphic : public Component {
public:
    const engine::Color& GetColor() const { return color_; }
    void SetColor(const engine::Color& c) { color_ = c; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }

    // Whether a pointer at local (inside rect, this graphic's local rect) hits it; the whole rect
    // unless a subclass looks closer.
    virtual bool IsRaycastLocationValid(glm::vec2 /*local*/, const engine::Rect& /*rect*/) const {
        return true;
    }

    RectTransform* GetRectTransform() const;
    // The nearest canvas at or above this object.
    Canvas* GetCanvas() const;

    // A graphic lives on a RectTransform; a plain Transform is replaced.
    void Awake() override;

protected:
    Graphic() = default;

private:
    engine::Color color_ = engine::Color::White();
    bool raycastTarget_ = true;
};

}  // namespace engine
