#pragma once
#include "platform/engine/Color.h"
#include "platform/render/Painter.h"

struct SDL_Renderer;

namespace engine {

// Paints the frame into its place in the window and fills the bars around it, so a window of another
// shape shows the whole portrait game between bars instead of cutting it off.
class Letterbox {
public:
    // A soft brown that reads as "outside the game" next to the cream background.
    static constexpr Color kBarColor = Color::FromHex(0x3B2E25);

    static void Paint(SDL_Renderer* renderer, Painter& painter, Painter::PendingSprites pending);
};

}  // namespace engine
