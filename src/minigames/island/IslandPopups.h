#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "minigames/island/CollectiblesLevel.h"
#include "platform/engine/Ref.h"
#include "ui/IIsland.h"
#include "ui/UIPopup.h"

class AbstractGameEvent;
class UIItem;

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace CollectiblesLand::Scripts::UI {

// The announcement that new landmarks opened; hiding it lets the tour go on.
class PopupOpenItem : public UIPopup {
public:
    std::shared_ptr<AbstractGameEvent> continueEvent;
    engine::Ref<UIItem> okButton;
    void Awake() override;
    void PlayBoxHappySound();

protected:
    void OnHide() override;
};

// The landmark page of a photograph: which species were photographed here, most recent first, and a
// crown once all of them were.
class PopupSpot : public UIPopup {
public:
    engine::Ref<UIItem> closeButton;
    engine::Ref<UIItem> charPrefab;
    engine::Ref<engine::GameObject> content;
    engine::Ref<UIItem> crown;
    engine::Ref<engine::Text> titleText;

    using UIPopup::Show;
    void Show(Item::CollectiblesLevel* item, std::function<void()> onHide);
    void OnClickClose() { Hide(); }
    void Awake() override;
    // The rows shown now, in their order.
    const std::vector<engine::Ref<UIItem>>& Rows() const { return _charItems; }

protected:
    void OnHide() override;

private:
    UIItem* TakeRow();
    std::vector<engine::Ref<UIItem>> _charItems;
    std::vector<engine::Ref<UIItem>> _pool;
    std::function<void()> _onHide;
};

// A list of newly opened landmarks (not used by the tour).
class PopupOpenItemList : public UIPopup {
public:
    std::shared_ptr<AbstractGameEvent> continueEvent;
    engine::Ref<UIItem> getButton;
    engine::Ref<engine::GameObject> listUseItemContainer, listPoolItemContainer;
    engine::Ref<UIItem> listItemPrefab;

    using UIPopup::Show;
    void Show(const std::vector<Item::CollectiblesItem*>& items);
    void OnClickContinue();
    void Awake() override;

private:
    std::vector<engine::Ref<UIItem>> _useListItems, _pool;
    std::vector<Item::CollectiblesItem*> _items;
};

// The photographed look of a species: the picture unchanged (factor 0) or faded grey (factor 1).
void SetEffectColorFactor(engine::Image* image, float factor);

// The island's popups as PopupManager opens them: made once in their slots, then shown.
class IslandPopupOwner : public ui::IIsland {
public:
    bool HasIslandScene() override { return true; }
    void ShowSpot(PopupSlot& slot, Item::CollectiblesLevel* item, std::function<void()> onHide) override;
    void ShowOpenItem(PopupSlot& slot) override;
    void ShowOpenItemList(PopupSlot& slot, const std::vector<Item::CollectiblesItem*>& items) override;
    // The continue event the popups raise; the island scene hands in its own at each build.
    static void SetContinueEvent(std::shared_ptr<AbstractGameEvent> continueEvent);
};

}  // namespace CollectiblesLand::Scripts::UI
