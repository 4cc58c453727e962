#pragma once
#include <map>
#include <vector>

#include "core/OwnedSubscriptions.h"
#include "core/data/AdRewardData.h"
#include "platform/engine/Component.h"
#include "platform/engine/OwnedRoutine.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"

namespace engine {
class GameObject;
}

// Brings the reward packs out in the living room, one at a time: a gift box, a coin bag or a gem bag in
// turn, up to the day's allowance, each after the pause that follows a claim. Nothing comes out during
// an evolution, while the evolution view is open or while the avoid-poops game shows.
class RewardPackController : public engine::Component {
public:
    std::map<RewardPackType, engine::Ref<engine::GameObject>> rewardPackObjsDict;
    std::vector<engine::Ref<engine::GameObject>> giftboxSpawnPoints;
    std::vector<engine::Ref<engine::GameObject>> rewardbagSpawnPoints;
    bool _isEvolutionViewOpened = false, _isEvolving = false, _isInit = false, _isPlayingAvoidPoops = false;

    // Once per controller: reads the amount lists, follows the states above, hides every pack and
    // starts the spawn routine.
    void Init();
    bool IsSpawnable() const;
    // One pass of the routine: brings out the next pack when one may come.
    void TrySpawn();

    void OnDestroy() override;

private:
    engine::Task<> SpawnRoutine();
    void HideAll();
    bool AnyShown() const;
    // The kind to bring out, passing over kinds whose lists cannot be read; none when no kind can.
    bool NextUsableType(RewardPackType& type) const;
    void OnEvolutionStart() { _isEvolving = true; }
    void OnEvolutionFinished() { _isEvolving = false; }

    core::OwnedSubscriptions _subscriptions;
    engine::OwnedRoutine _routine;
    bool _evolutionHandlers = false;
    bool _loggedNoKind = false;
};
