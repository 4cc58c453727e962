#pragma once
#include <SDL2/SDL_events.h>

struct SDL_Window;

namespace engine {

// Turns SDL's pointer, wheel and text events into Input's queue, in screen pixels with the origin at
// the bottom-left. Touches become fingers; SDL's mouse events synthesised from touches are dropped so a
// finger is not seen twice.
class SdlInputBridge {
public:
    // window converts window coordinates to drawable pixels (high-DPI); nullptr takes them as pixels.
    static void Handle(const SDL_Event& e, SDL_Window* window);
    // Lets Input switch SDL text input (and the IME) on while a text field is being edited.
    static void InstallTextInputBackend();
};

}  // namespace engine
