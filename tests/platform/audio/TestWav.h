/*
 * Builds WAV files in memory for the audio tests. WavBytes writes a 44-byte header and a 440 Hz
 * sine after it; MakeClip parses those bytes into a clip, and WriteWavFile saves them to disk.
 * Tests patch the header by offset, so the order and sizes of its fields must stay as they are.
 */
#pragma once
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace testing_support {

// WAV bytes of a quiet sine, for clips made in tests.
inline std::vector<uint8_t> WavBytes(double seconds, int rate = 8000, int channels = 1, int bits = 16) {
    // Rounded, so that a product just below a whole number does not lose a frame.
    const auto frames = static_cast<uint32_t>(std::lround(seconds * rate));
    const uint32_t block = static_cast<uint32_t>(channels * bits / 8);
    const uint32_t data = frames * block;
    // Written by index into a sized buffer (g++ 12 misreads growing inserts here as overflows).
    std::vector<uint8_t> out(44 + data);
    std::size_t at = 0;
    // Writes the n low bytes of v, lowest first, as WAV requires.
    auto put = [&](uint32_t v, int n) {
        for (int i = 0; i < n; ++i) out[at++] = static_cast<uint8_t>(v >> (8 * i));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out[at++] = static_cast<uint8_t>(t[i]);
    };
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36, plus the samples.
    put(36 + data, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);
    put(static_cast<uint32_t>(channels), 2);
    put(static_cast<uint32_t>(rate), 4);
    put(static_cast<uint32_t>(rate) * block, 4);
    put(block, 2);
    put(static_cast<uint32_t>(bits), 2);
    tag("data");
    put(data, 4);
    for (uint32_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c) {
            // Peaks at a quarter of full scale. 8-bit WAV samples are unsigned around 128, so they
            // run from 96 to 160; 16-bit ones are signed.
            const double v = 0.25 * std::sin(2 * 3.14159265358979 * 440.0 * f / rate);
            if (bits == 8)
                put(static_cast<uint32_t>(128 + std::lround(v * 127)), 1);
            else
                put(static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767))), 2);
        }
    return out;
}

inline engine::AudioClipPtr MakeClip(const std::string& name, double seconds) {
    std::string error;
    return engine::AudioClip::FromWav(name, WavBytes(seconds), error);
}

inline void WriteWavFile(const std::filesystem::path& file, double seconds) {
    // Opening an ofstream does not create missing folders.
    std::filesystem::create_directories(file.parent_path());
    auto bytes = WavBytes(seconds);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace testing_support
