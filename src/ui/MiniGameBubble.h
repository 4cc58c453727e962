#pragma once
#include "pet/FloatingUIItem.h"

// The bubble over a well cared-for pet that invites to a mini game: a tap plays the click sound and opens
// one of the four popup games, each with equal odds.
class MiniGameBubble : public FloatingUIItem {
public:
    MiniGameBubble() = default;
    TIBBELOT_CLONEABLE(MiniGameBubble)

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnClick();
    // The openers a tap chooses from, in a fixed order: football, cutting cake, matching, card pairing.
    static void OpenMiniGame(int index);
    static constexpr int kOpenerCount = 4;

private:
    void OnObjectTouched(engine::GameObject* touched);
    engine::Fresh<bool> _subscribed = false;
};
