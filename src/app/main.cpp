#include <malloc.h>

#include <iostream>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "platform/device/Application.h"

int main(int argc, char** argv) {
    // Sprite bitmaps of a few megabytes come and go on the raster workers: a fixed threshold keeps them
    // mapped on their own and handed back when freed, where the allocator's rising one would keep them
    // in each worker's heap for good.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = app::ParseCommandLine(args);
    if (parsed.error) {
        std::cerr << "tibbelot: " << parsed.error->message << "\n" << app::Usage();
        return 2;
    }
    if (parsed.options->help) {
        std::cout << app::Usage();
        return 0;
    }
    engine::Application::SetCommandLine(argc, argv);
    return app::RunGame(*parsed.options);
}
