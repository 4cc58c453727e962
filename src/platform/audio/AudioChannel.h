#pragma once

namespace engine {

// The three groups of sounds; each has one global volume.
enum class AudioChannel { Music, Sound, UISound };

}  // namespace engine
