#pragma once
#include <string>

#include "core/OwnedSubscriptions.h"
#include "core/boot/SceneName.h"
#include "core/rooms/DecorateState.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Ref.h"
#include "progression/rooms/ui/DecorationButtons.h"
#include "ui/UIItem.h"
#include "ui/UIView.h"

namespace engine {
class RectTransform;
class Text;
}
class UIAnimationSequence;

namespace Rooms {
namespace Data {
struct RoomItem;
}

// The decoration view: the room's category tabs, the name of the item on show, the arrows that browse
// the category and one action button (buy, place, placed or locked). It follows the room decorator's
// decoration mode and selected item; the decorator does the browsing, the purchase and the saving.
// It lives with the rooms' layer because its tabs and colour buttons are the decorator's widgets.
class DecorateView : public UIView {
public:
    DecorateView() = default;
    TIBBELOT_CLONEABLE(DecorateView)

    engine::Ref<UIItem> closeButton, leftButton, rightButton;
    engine::Ref<UIItem> buyButton;  // image "icon", text "price"
    engine::Ref<UIItem> selectButton, selectedButton;
    engine::Ref<UIItem> notReachedButton;  // text "text"
    engine::Ref<UIItem> lockIcon, checkIcon;
    engine::Ref<engine::Text> titleText;
    engine::Ref<UIItem> nameText;  // text "text"
    engine::Ref<UI::CategoryUIItemGroup> categoryUIItemGroup;
    engine::Ref<UI::SubColorSetGroup> subColorSetGroup;
    // Played on every entry into decoration mode when set.
    engine::Ref<UIAnimationSequence> entryAnimation;
    // The full-screen places of the panel and of the title with the close button. The panel stands at
    // the bottom; when the item being chosen stands low, the panel goes up and the title down, so the
    // item stays in sight.
    engine::Ref<engine::RectTransform> panelPlace, titlePlace;
    // The canvas units the panel goes up and the title down.
    static constexpr float kPanelUp = 1120.f;
    static constexpr float kTitleDown = -1500.f;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // Whether the panel goes up for an item drawn over that screen rect (pixels, origin bottom-left) on
    // a screen of that size: when the panel at the bottom would hide more of it than at the top.
    static bool PanelGoesUp(const engine::Rect& item, glm::vec2 screen);

    void OnDecorateModeChanged(const DecorateState::SettingPtr& setting);
    void OnSelectedRoomItemChanged(const Data::RoomItem* roomItem);
    // The buy button: pays through the decorator; on success the item shows as placed and a toast says so.
    void OnClickBuy();

private:
    void Bind();

    core::OwnedSubscriptions _subscriptions;
    bool _isBound = false;
};

// The bottom bar's decorate button: enters decoration mode for the room the camera shows. It is shown
// except at the toilet and the bathtub, while the pet sleeps and during an evolution.
class DecorateButtonRule : public engine::Component {
public:
    DecorateButtonRule() = default;
    TIBBELOT_CLONEABLE(DecorateButtonRule)

    engine::Ref<UIItem> decorateButton;

    static void OnClickDecorateButton();
    void Start() override;
    void OnDestroy() override;
    void SetDecorateButton();

private:
    void OnEvolutionStart();
    void OnEvolutionFinished();
    // The button belongs to the home: another scene hides it.
    void OnSceneChanged(SceneName scene);

    core::OwnedSubscriptions _subscriptions;
    bool _isEvolving = false;
    bool _eventsBound = false;
    bool _isHome = true;
    bool _sceneBound = false;
};

}  // namespace Rooms
