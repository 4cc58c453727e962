#pragma once
#include <string_view>
#include <vector>

namespace clipgen {

// Each returns the finished samples of one id, or nothing for an id it does not know.
std::vector<float> MakeUiSound(std::string_view id);
std::vector<float> MakeMusic(std::string_view id);
std::vector<float> MakeVoice(std::string_view id);

// The pet voices, in the order of the character sound ids.
const std::vector<std::string_view>& VoiceIds();

}  // namespace clipgen
