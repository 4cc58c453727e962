#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace clipgen {

// Writes mono samples (-1..1) as 16-bit PCM WAV. False with a reason on failure.
bool WriteWav(const std::filesystem::path& file, const std::vector<float>& samples, int sampleRate,
              std::string& error);

}  // namespace clipgen
