#pragma once
#include <vector>

#include "platform/engine/OwnedRoutine.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"
#include "ui/UIItem.h"
#include "ui/UIPopup.h"

namespace Data {
class LevelRewards;
}
namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The level-up popup: a level's rewards, taken once with the get button or twice after a rewarded
// video. It always shows the lowest level whose rewards are pending; after a claim the next pending
// level takes its place, and only when none is left does it close. A close without a claim (the back
// key, the popups cleared) grants nothing and leaves the level pending.
class PopupLevelUpEvent : public UIPopup {
public:
    PopupLevelUpEvent() = default;
    TIBBELOT_CLONEABLE(PopupLevelUpEvent)
    static constexpr const char* Kind = "PopupLevelUpEvent";
    static constexpr int kPoolCapacity = 10;

    engine::Ref<UIItem> levelInfo;
    engine::Ref<UIItem> rewardUiItemPrefab;
    engine::Ref<UIItem> getButton;
    engine::Ref<UIItem> getDoubleButton;
    engine::Ref<engine::GameObject> poolContainer;
    engine::Ref<engine::GameObject> rewardContainer;
    // Shown when the level has no reward.
    engine::Ref<engine::GameObject> noRewards;

    // Shows the level and its rewards, one row each in the rewards' order, and plays the level-up sound.
    void Setup(int level, const Data::LevelRewards& levelRewards);
    int Level() const { return _level; }
    bool IsProcessingDoubleReward() const { return _isProcessingDoubleReward; }
    const std::vector<engine::Ref<UIItem>>& RewardRows() const { return _rewardUiItems; }

    // The back key waits, as the buttons do, for a running video's answer.
    bool AllowBackAction() const override { return !_isProcessingDoubleReward; }

    // The get button: the shown level's rewards once.
    void OnClickGet();
    // The double button: a rewarded video for the shown level, then its rewards twice when it was
    // watched; refused or failed, the popup stays as it was.
    void OnClickDouble();

    static UIPopup* Build(engine::GameObject* parent);

private:
    engine::Task<> ClaimDoubleAfterVideo(int level);
    void AfterClaim();
    UIItem* TakeRow();
    void ReturnRows();
    void LayOutRows();

    engine::Fresh<bool> _isProcessingDoubleReward{false};
    engine::Fresh<int> _level{0};
    const Data::LevelRewards* _levelRewards = nullptr;
    std::vector<engine::Ref<UIItem>> _rewardUiItems;
    std::vector<engine::Ref<UIItem>> _rewardUiItemsPool;
    engine::OwnedRoutine _video;
};
