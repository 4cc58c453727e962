#pragma once
#include "core/OwnedSubscriptions.h"
#include "core/data/AdRewardData.h"
#include "core/input/TouchObject.h"
#include "platform/engine/OwnedRoutine.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// A bag of coins or gems in the living room, tapped to claim it through the reward-pack placement. Its
// bubble tells the largest amount it may hold, for ten seconds after it appears.
class RewardPackObject : public TouchObject {
public:
    static constexpr float kBubbleSeconds = 10.f;

    RewardPackType rewardPackType = RewardPackType::CoinPack;
    engine::Ref<engine::GameObject> talkObj;
    bool isActive = false;
    engine::Ref<engine::Text> rewardText;

    void SetRewardTextBasedOnType();
    bool IsClaiming() const { return _claiming; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    void OnClick() override;
    void OnReleased() override {}

private:
    engine::Task<> ClaimRoutine();
    void ApplyVisibility();
    void OnEvolutionStart();
    void OnEvolutionFinished();

    core::OwnedSubscriptions _subscriptions;
    engine::OwnedRoutine _claim, _bubble;
    bool _claiming = false;
    bool _evolutionHandlers = false;
};
