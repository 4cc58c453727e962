#pragma once
#include <vector>

#include "core/data/DailyRewardSaveData.h"
#include "platform/engine/Event.h"
#include "platform/engine/OwnedRoutine.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"
#include "platform/engine/rx/Subscription.h"
#include "platform/ui/Button.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace DailyReward {

// Claims a daily reward through its video. It is interactable exactly while the reward can be claimed
// and no claim is under way; every end of a claim, also a failed one, sets it from the reward's state.
class DailyRewardButton : public engine::Button {
public:
    DailyRewardKey key = DailyRewardKey::None;
    // Fired with the claimable state on every change (the first at start).
    engine::Event<bool> onIsGettableRewardChanged;
    // Exactly one object: where the money effect starts.
    std::vector<engine::Ref<engine::GameObject>> customArgs;

    void Start() override;
    void OnDestroy() override;
    // The click: not interactable until the claim has ended.
    void OnClick();
    bool IsClaiming() const { return _claiming; }

private:
    engine::Task<> ClaimRoutine();
    void ApplyState(bool gettable);

    engine::rx::Subscription _gettable;
    engine::OwnedRoutine _claim;
    bool _claiming = false;
};

namespace Util {
class DailyRewardUtil {
public:
    // Completes with true when the reward was granted; false, showing no video, for arguments that are
    // not exactly one scene object or for a key without a claim.
    static engine::Task<bool> CallReceiveMethod(DailyRewardKey key,
                                                std::vector<engine::Ref<engine::GameObject>> args);
};
}  // namespace Util

class DailyRewardCallbacks {
public:
    // The amount is read and checked first: a common value that is not a number shows no video.
    static engine::Task<bool> GetDailyCoinReward(engine::Transform* effectStart);
    static engine::Task<bool> GetDailyGemReward(engine::Transform* effectStart);
};

}  // namespace DailyReward
