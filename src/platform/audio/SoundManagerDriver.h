#pragma once
#include "platform/engine/Component.h"

namespace engine {

// Advances the sound manager once per frame in real time, so fades and ended sounds follow the frame
// loop and not the time scale. The sound manager creates it on a persistent object; when the engine
// shuts down and destroys it, every sound stops.
class SoundManagerDriver : public Component {
public:
    void Update() override;
    void OnDestroy() override;
};

}  // namespace engine
