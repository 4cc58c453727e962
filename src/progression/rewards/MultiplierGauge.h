#pragma once
#include <vector>

#include <glm/vec2.hpp>

namespace engine {
class GameObject;
}
class RewardAdMultiplierArrow;

namespace progression {

// The multiplier gauge a reward popup embeds: a bar of equal segments, one per multiplier (left to
// right, each labelled "x2", ...), and the arrow sweeping over them at speeds that keep the proportions
// of the default gauge (20 units wide, 2 to 10 units a second) at the bar's own width. The arrow starts
// at the bar's middle, running.
RewardAdMultiplierArrow* BuildMultiplierGauge(engine::GameObject* parent, const std::vector<int>& multipliers,
                                              glm::vec2 centre, glm::vec2 size);

}  // namespace progression
