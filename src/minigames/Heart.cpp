#include "minigames/Heart.h"

#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"

void Heart::SetFull(bool isFull) {
    if (!_image) _image.Reset(GetGameObject()->GetComponent<engine::Image>());
    colorFactor = isFull ? 0.f : 1.f;
    // A lost heart keeps its shape, washed out to a pale grey.
    if (auto* image = _image.Get())
        image->SetColor(isFull ? engine::Color::White() : engine::Color{0.55f, 0.52f, 0.5f, 0.45f});
}
