/*
 * Gives care tests a UI without a screen: it makes real item components that a test can inspect,
 * and records other commands in public lists. Items stay listed until they are removed, and
 * removal switches their object off instead of destroying it. Touch blocks run on no timer; their
 * callbacks wait in a queue until the test calls EndBlocks.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/services/ITutorial.h"
#include "pet/CareBubble.h"
#include "pet/CareUi.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "support/FakeTutorial.h"

namespace pet_test {

// The main UI as the care service sees it: items are real objects made on the anchor and kept in a list
// per anchor; effects and the bottom bar are recorded.
class FakeCareUi : public pet::ICareUi {
public:
    struct Effect {
        std::string kind;
        glm::vec3 at;
        // 0 for effects that carry no amount.
        int amount;
    };
    void SetAllCareGaugesInstantly() override {}
    void SetWakeupTimeText(const std::string& text) override { wakeupTexts.push_back(text); }
    void RemoveAllFloatingUIItems(engine::Transform* target) override {
        // The predicate also switches each matching object off as it is erased. The item is tested
        // first because its object may be gone already.
        std::erase_if(items, [&](const Item& i) {
            if (i.target != target) return false;
            if (i.item) i.item->GetGameObject()->SetActive(false);
            return true;
        });
    }
    void StartCameraShake(float, float) override {}
    FloatingUIItem* CreateFloatingUIItem(FloatingUIItemType type, engine::Transform* target,
                                         const FloatingUIItemSettings* settings) override {
        // A test sets refuseItems to see how a caller copes with getting no item. A refused item
        // is neither listed nor counted.
        if (refuseItems || !target) return nullptr;
        auto* g = engine::GameObject::Create("item", target->GetGameObject());
        FloatingUIItem* item = nullptr;
        if (type == FloatingUIItemType::CareBubble) {
            auto* bubble = g->AddComponent<CareBubble>();
            item = bubble;
        } else if (type == FloatingUIItemType::SleepyEffect) {
            item = g->AddComponent<SleepyEffect>();
        } else {
            item = g->AddComponent<FloatingUIItem>();
        }
        // Set before the settings are applied; Out selects items by this type.
        item->ItemType = type;
        if (settings) settings->ApplySettings(item);
        items.push_back({target, engine::Ref<FloatingUIItem>(item)});
        // Counts every item ever made and is not lowered on removal, so a test can tell a kept
        // item from one removed and made again.
        ++created;
        return item;
    }
    bool RemoveFloatingUIItem(engine::Transform* target, FloatingUIItem* item) override {
        for (auto it = items.begin(); it != items.end(); ++it)
            if (it->target == target && it->item.Get() == item) {
                item->GetGameObject()->SetActive(false);
                // Erasing invalidates the iterator, so the function returns right after it.
                items.erase(it);
                return true;
            }
        return false;
    }
    void PlayMoneyEffect(glm::vec3 at, int amount, Data::MoneyType) override {
        effects.push_back({"money", at, amount});
    }
    void PlayPoopClearEffect(glm::vec3 at) override { effects.push_back({"poopClear", at, 0}); }
    void BlockScreenTouchForDuration(float, std::function<void()> action) override {
        // The duration is ignored, and an empty action is queued as well, so the size of the queue
        // is the number of blocks still open.
        pendingBlockEnds.push_back(std::move(action));
    }
    void ShowSleepingBottomBar(bool asleep) override { sleepingBar.push_back(asleep); }

    // Ends every touch block now.
    void EndBlocks() {
        // The queue is moved out before anything is called, so a callback that starts another
        // block adds to the emptied queue, and that block waits for the next EndBlocks.
        auto ends = std::move(pendingBlockEnds);
        pendingBlockEnds.clear();
        for (auto& e : ends)
            if (e) e();
    }
    // The items out at the anchor of a kind.
    std::vector<FloatingUIItem*> Out(engine::Transform* target, FloatingUIItemType type) const {
        std::vector<FloatingUIItem*> out;
        // Entries whose item no longer exists are skipped, not returned as null.
        for (const auto& i : items)
            if (i.target == target && i.item && i.item->ItemType == type) out.push_back(i.item.Get());
        return out;
    }

    struct Item {
        engine::Transform* target;
        engine::Ref<FloatingUIItem> item;
    };
    std::vector<Item> items;
    int created = 0;
    bool refuseItems = false;
    std::vector<std::string> wakeupTexts;
    std::vector<Effect> effects;
    std::vector<std::function<void()>> pendingBlockEnds;
    std::vector<bool> sleepingBar;
};

using CompleteTutorial = testing_support::FakeTutorial;

}  // namespace pet_test
