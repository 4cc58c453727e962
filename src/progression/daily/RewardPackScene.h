#pragma once

namespace engine {
class GameObject;
}
class RewardPackController;

namespace progression {

// The gift box, the coin and gem bags and their spawn points on the living room's floor, hidden until
// the controller brings one out.
RewardPackController* BuildRewardPacks(engine::GameObject& livingRoom);

}  // namespace progression
