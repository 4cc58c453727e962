#pragma once
#include <functional>
#include <vector>

class PopupSlot;

namespace CollectiblesLand::Scripts::Item {
class CollectiblesLevel;
class CollectiblesItem;
}  // namespace CollectiblesLand::Scripts::Item

namespace ui {

// The island, as the home's way there and PopupManager's island openers reach it. Each opener makes its
// popup once in the slot it is given (the slot knows the layer) and shows it.
class IIsland {
public:
    virtual ~IIsland() = default;
    // Whether the island scene has its content, so that going there leads somewhere.
    virtual bool HasIslandScene() = 0;
    // A landmark with its photographed species; onHide runs when it closes.
    virtual void ShowSpot(PopupSlot& slot, CollectiblesLand::Scripts::Item::CollectiblesLevel* item,
                          std::function<void()> onHide) = 0;
    virtual void ShowOpenItem(PopupSlot& slot) = 0;
    virtual void ShowOpenItemList(
        PopupSlot& slot, const std::vector<CollectiblesLand::Scripts::Item::CollectiblesItem*>& items) = 0;

    // Until the island registers: there is no island to go to, nothing opens and the player sees the
    // coming-soon toast.
    static IIsland& Null();
};

class NullIsland : public IIsland {
public:
    bool HasIslandScene() override;
    void ShowSpot(PopupSlot& slot, CollectiblesLand::Scripts::Item::CollectiblesLevel* item,
                  std::function<void()> onHide) override;
    void ShowOpenItem(PopupSlot& slot) override;
    void ShowOpenItemList(
        PopupSlot& slot,
        const std::vector<CollectiblesLand::Scripts::Item::CollectiblesItem*>& items) override;
};

}  // namespace ui
