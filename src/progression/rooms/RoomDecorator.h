/*
 * Declares decoration mode as static functions over shared state, so callers need no decorator
 * pointer, while each component instance keeps its own rooms, subscriptions and init flag. The
 * mode itself is read and observed through DecorateState. A selected category, a selected item and
 * a scroll list describe what is being browsed, and Preview maps a slot, named by room and
 * category, to the item it shows for now. Items travel as borrowed const pointers.
 */
#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/OwnedSubscriptions.h"
#include "core/RoomType.h"
#include "core/rooms/DecorateState.h"
#include "core/rooms/IRoomItemObjects.h"
#include "core/rooms/RoomItemCategory.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/rx/ReactiveProperty.h"
#include "ui/widgets/InfiniteScrollList.h"

namespace Rooms {

class RoomObject;
namespace Data {
struct RoomItem;
}

// The slots that show an item for now instead of their saved one (decoration browsing, the
// avoid-poops dressing). Never written to the save record.
class Preview {
public:
    // One row per previewed slot: the map key split into two fields, with the saved and the
    // temporary item side by side for comparing or restoring.
    struct PreviewInfo {
        RoomType roomType;
        Data::RoomItemCategory category;
        const Data::RoomItem* OriginalItem;  // the slot's saved item as read now
        const Data::RoomItem* Item;
    };
    // Room and category form the key together, so a slot has at most one preview, while the same
    // category in two rooms gets two separate entries.
    std::map<std::pair<RoomType, Data::RoomItemCategory>, const Data::RoomItem*> _previewItems;

    // There is no separate flag to keep in step: erasing the last entry is what ends previewing.
    bool IsPreViewing() const { return !_previewItems.empty(); }
    // Returns a copy, so a caller may change the previews while walking the list.
    std::vector<PreviewInfo> PreViewInfoList() const;
};

// Owns decoration mode in the in-game home: entering and leaving it, browsing a category's items as a
// live preview, choosing colour variants, selecting owned items and buying new ones. Its working state
// is class-wide; the scene component holds the rooms.
class RoomDecorator : public engine::Component, public IRoomItemObjects {
public:
    static constexpr int kBackPriority = 1;

    // The defaults describe a failure, so a result returned before it is filled in reads as no
    // purchase and no item.
    struct BuyRoomItemResult {
        bool IsSuccess = false;
        const Data::RoomItem* Item = nullptr;
        std::string Message;
    };

    // Look rooms up with find; operator[] would add an empty reference for a room that is not
    // there.
    std::map<RoomType, engine::Ref<RoomObject>> rooms;

    void Init();
    bool IsInit() const { return _isInit; }
    void OnDestroy() override;
    RoomItemObject* GetRoomItemObject(RoomType room, Data::RoomItemCategory category) override;

    // Class-wide operations.
    static void SetIsDecorateMode(DecorateState::SettingPtr setting);
    // Wraps the two values in an immutable setting and forwards it, so both overloads share one
    // path. The room is passed even when the mode is being turned off.
    static void SetIsDecorateMode(bool isDecorateMode, RoomType room) {
        SetIsDecorateMode(
            std::make_shared<const DecorateModeSetting>(DecorateModeSetting{isDecorateMode, room}));
    }
    static bool IsDecorateMode() { return DecorateState::IsDecorateMode(); }
    static engine::rx::Subscription SubscribeDecorateMode(
        std::function<void(const DecorateState::SettingPtr&)> a) {
        return DecorateState::SubscribeDecorateMode(std::move(a));
    }
    static engine::rx::Subscription SubscribeSelectedRoomItem(
        std::function<void(const Data::RoomItem* const&)> a);
    static engine::rx::Subscription SubscribeSelectedRoomItemCategory(
        std::function<void(const Data::RoomItemCategory&)> a);
    static void SelectRoomItemCategory(Data::RoomItemCategory category);
    static void PrevRoomItem();
    static void NextRoomItem();
    static const Data::RoomItem* SelectRoomItem();
    static BuyRoomItemResult BuyRoomItem();
    static void ChangeSelectedItemSubTextureInfo(int idx);
    static const Data::RoomItem* GetOriginalItem();
    static const Data::RoomItem* GetOriginalItem(RoomType room, Data::RoomItemCategory category);
    static RoomType GetSelectedRoomType();
    static Data::RoomItemCategory GetSelectedRoomItemCategory() { return SelectedRoomItemCategoryValue(); }
    // Has the same shape as the key of Preview::_previewItems, so it can look up the selected
    // slot's preview directly.
    static std::pair<RoomType, Data::RoomItemCategory> GetSelectedRoomTypeAndItemCategory() {
        return {GetSelectedRoomType(), GetSelectedRoomItemCategory()};
    }
    static Data::RoomItemCategory SelectedRoomItemCategoryValue();
    static bool isPreviewing();

    // This list and the two properties below are handed out by mutable reference, so a change made
    // by one caller is seen by the others; PreviewRoom is read-only.
    static InfiniteScrollList<const Data::RoomItem*>& SelectableRoomItems();
    static engine::rx::ReactiveProperty<const Data::RoomItem*>& SelectedRoomItem();
    static engine::rx::ReactiveProperty<Data::RoomItemCategory>& SelectedRoomItemCategory();
    static const Preview& PreviewRoom();
    // The decorator whose rooms are set up, or nullptr.
    static RoomDecorator* Current();
    static void ResetForTests();

private:
    static void SetSelectableRoomItems(RoomType room, std::optional<Data::RoomItemCategory> category);
    static void OnSelectedRoomItemChanged(const Data::RoomItem* item);
    static void OnSelectedRoomItemCategoryChanged(Data::RoomItemCategory category);
    static void OnDecorateModeChanged(const DecorateState::SettingPtr& setting);
    static void SetPreviewItem(RoomType room, const Data::RoomItem* item);
    static void ResetPreviewItem();
    static const Data::RoomItem* ReplaceItemInRoom(RoomType room, const Data::RoomItem* item);
    static bool IsAvailableItem(RoomType room, const Data::RoomItem* item);
    static RoomObject* InitializedRoom(RoomType room);
    // Takes a reference, so the caller must rule out a null item first.
    static std::pair<bool, std::string> TryPayForRoomItem(const Data::RoomItem& item);
    void OnAvoidPoopsIsShowChanged(bool isShow);
    void SetCushionShown(bool shown);
    bool OnEscapeKeyPressed();

    // Belongs to the component, not the class, so these subscriptions are not shared between
    // decorators.
    core::OwnedSubscriptions _subscriptions;
    bool _isInit = false;
    bool _backRegistered = false;
};

}  // namespace Rooms
