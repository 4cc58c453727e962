#pragma once
#include "platform/render/PixelBuffer.h"

namespace engine {

// The frame as the screen shows it now, painted by the running renderer the way its screenshots are
// (the software renderer when headless, a read-back of the window otherwise). Empty, with the reason
// logged, when there is no renderer or it cannot paint.
PixelBuffer CaptureFrame();

}  // namespace engine
