#pragma once
#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "core/MoneyType.h"
#include "pet/FloatingUIItem.h"

namespace engine {
class Transform;
}

namespace pet {

// What the care loop and the pet service ask of the main UI. The main UI registers itself through
// core::Services; until then the Null one logs each kind of call once and does nothing.
class ICareUi {
public:
    virtual ~ICareUi() = default;
    // Every care gauge jumps to its value.
    virtual void SetAllCareGaugesInstantly() = 0;
    // The bottom bar's wake-up countdown text ("WakeupTime").
    virtual void SetWakeupTimeText(const std::string& text) = 0;
    // Releases the floating items over an anchor of the pet.
    virtual void RemoveAllFloatingUIItems(engine::Transform* target) = 0;
    // Shakes the main camera (the evolution's quake).
    virtual void StartCameraShake(float duration, float strength) = 0;

    // ---- floating items, money and poop effects, the sleeping bottom bar ----
    // An item of the kind taken from its pool onto target, settings applied; none while the evolution
    // view is open or the pet evolves.
    virtual FloatingUIItem* CreateFloatingUIItem(FloatingUIItemType itemType, engine::Transform* target,
                                                 const FloatingUIItemSettings* settings) = 0;
    // Gives one item back; false when target does not hold it.
    virtual bool RemoveFloatingUIItem(engine::Transform* target, FloatingUIItem* itemToRemove) = 0;
    // Coins or gems flying from a world point to the top bar's counter.
    virtual void PlayMoneyEffect(glm::vec3 worldPos, int amount, Data::MoneyType moneyType) = 0;
    // The puff where a poop was tapped away.
    virtual void PlayPoopClearEffect(glm::vec3 worldPos) = 0;
    // Blocks every touch for duration seconds of game time, then runs action.
    virtual void BlockScreenTouchForDuration(float duration, std::function<void()> action) = 0;
    // The bottom bar while the pet sleeps: the wake-up time and the sleep skips instead of the evolution
    // bar and the mini games.
    virtual void ShowSleepingBottomBar(bool asleep) = 0;

    static ICareUi& Null();
};

class NullCareUi : public ICareUi {
public:
    void SetAllCareGaugesInstantly() override;
    void SetWakeupTimeText(const std::string& text) override;
    void RemoveAllFloatingUIItems(engine::Transform* target) override;
    void StartCameraShake(float duration, float strength) override;
    FloatingUIItem* CreateFloatingUIItem(FloatingUIItemType itemType, engine::Transform* target,
                                         const FloatingUIItemSettings* settings) override;
    bool RemoveFloatingUIItem(engine::Transform* target, FloatingUIItem* itemToRemove) override;
    void PlayMoneyEffect(glm::vec3 worldPos, int amount, Data::MoneyType moneyType) override;
    void PlayPoopClearEffect(glm::vec3 worldPos) override;
    void BlockScreenTouchForDuration(float duration, std::function<void()> action) override;
    void ShowSleepingBottomBar(bool asleep) override;
};

}  // namespace pet
