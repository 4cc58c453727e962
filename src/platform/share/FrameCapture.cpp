/*
 * Turns the running renderer's current picture into a PixelBuffer by way of a file: the renderer
 * saves a PNG in the temporary folder, SDL_image loads it, and the pixels are converted before the
 * surface is freed.
 */
#include "platform/share/FrameCapture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/render/Renderer.h"

namespace engine {

PixelBuffer CaptureFrame() {
    Engine* running = Engine::Current();
    Renderer* renderer = running ? running->GetRenderer() : nullptr;
    if (!renderer) {
        Debug::LogError("Capture: no renderer");
        return {};
    }
    // The renderer paints into a PNG of its own; one name per capture, so nothing is read half written.
    static std::atomic<int> serial{0};
    // Passed to the remove below as well, so a file that cannot be deleted raises no exception.
    std::error_code ec;
    // The process id keeps two running instances apart, the counter two captures within one.
    const auto path =
        std::filesystem::temp_directory_path(ec) /
        ("tibbelot-capture-" + std::to_string(::getpid()) + "-" + std::to_string(serial++) + ".png");
    if (!renderer->SaveScreenshot(path.string())) return {};
    SDL_Surface* loaded = IMG_Load(path.c_str());
    PixelBuffer frame = PixelBuffer::FromSurface(loaded);
    if (loaded) SDL_FreeSurface(loaded);
    std::filesystem::remove(path, ec);
    if (frame.Empty()) Debug::LogError(std::string("Capture: cannot read the frame back: ") + IMG_GetError());
    return frame;
}

}  // namespace engine
