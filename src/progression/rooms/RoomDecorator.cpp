/*
 * Runs room decoration: browsing items, previewing them in the room, and selecting or buying them.
 * Init fills the rooms and links the streams; from then on the list's current item feeds the
 * selected item, whose handler puts it in the room as a preview. Changing category or leaving the
 * mode takes previews back to what the room record holds, while selecting or buying writes to that
 * record. The state is shared by the whole class, so the static methods work on whichever
 * decorator ran Init last.
 */
#include "progression/rooms/RoomDecorator.h"
#include "core/Services.h"

#include <algorithm>
#include <memory>

#include "core/ExtendClass.h"
#include "core/Logger.h"
#include "core/Services.h"
#include "core/boot/GameManager.h"
#include "core/data/PlayerData.h"
#include "core/data/RoomSaveData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "core/minigames/AvoidPoopsShow.h"
#include "core/rooms/RoomItemObject.h"
#include "pet/VisualController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/StaticState.h"
#include "progression/rooms/RoomConfig.h"
#include "progression/rooms/RoomItemLoader.h"
#include "progression/rooms/RoomObjects.h"
#include "ui/IToastService.h"

using CustomLogger::Logger;

namespace Rooms {

using Data::RoomItem;
using Data::RoomItemCategory;

namespace {

// One copy per process, made at first use.
struct ClassState {
    // The items of the selected category in browsing order; its current item drives
    // selectedRoomItem through the subscription made in Init.
    InfiniteScrollList<const RoomItem*> selectableRoomItems;
    engine::rx::ReactiveProperty<const RoomItem*> selectedRoomItem{nullptr};
    engine::rx::ReactiveProperty<RoomItemCategory> selectedRoomItemCategory{RoomItemCategory::Wall};
    // A copy of the current decorator's room references, which lets the static methods reach the
    // rooms without an instance.
    std::map<RoomType, engine::Ref<RoomObject>> initializedRooms;
    engine::Ref<RoomDecorator> current;
    Preview previewRoom;
};

// Held by pointer so that ResetForTests can swap the whole state at once. References taken earlier
// through the accessors die with the old state.
std::unique_ptr<ClassState>& StateSlot() {
    static auto slot = std::make_unique<ClassState>();
    return slot;
}
ClassState& S() {
    return *StateSlot();
}
// The initializer registers the reset before anything calls this class; nothing reads the value
// itself.
[[maybe_unused]] const bool kReset =
    engine::StaticState::Register("Rooms::RoomDecorator", &RoomDecorator::ResetForTests);

}  // namespace

std::vector<Preview::PreviewInfo> Preview::PreViewInfoList() const {
    std::vector<PreviewInfo> list;
    auto& record = ::Data::StaticData::Room();
    for (const auto& [slot, item] : _previewItems) {
        // The original is read from the record now, not stored when the preview began. An item
        // selected in the meantime therefore counts as the original, and a reset keeps it. It is
        // null when nothing is saved for the slot or the loader has no item of that name.
        const auto saved = record.GetCurrentRoomItem(slot.first, slot.second);
        const RoomItem* original = saved ? RoomItemLoader::Instance().GetRoomItem(*saved) : nullptr;
        list.push_back({slot.first, slot.second, original, item});
    }
    return list;
}

InfiniteScrollList<const RoomItem*>& RoomDecorator::SelectableRoomItems() {
    return S().selectableRoomItems;
}
engine::rx::ReactiveProperty<const RoomItem*>& RoomDecorator::SelectedRoomItem() {
    return S().selectedRoomItem;
}
engine::rx::ReactiveProperty<RoomItemCategory>& RoomDecorator::SelectedRoomItemCategory() {
    return S().selectedRoomItemCategory;
}
const Preview& RoomDecorator::PreviewRoom() {
    return S().previewRoom;
}
RoomDecorator* RoomDecorator::Current() {
    return S().current.Get();
}
RoomItemCategory RoomDecorator::SelectedRoomItemCategoryValue() {
    return S().selectedRoomItemCategory.Value();
}
bool RoomDecorator::isPreviewing() {
    return S().previewRoom.IsPreViewing();
}

void RoomDecorator::ResetForTests() {
    StateSlot() = std::make_unique<ClassState>();
    DecorateState::ResetForTests();
}

engine::rx::Subscription RoomDecorator::SubscribeSelectedRoomItem(
    std::function<void(const RoomItem* const&)> a) {
    return S().selectedRoomItem.Subscribe(std::move(a));
}
engine::rx::Subscription RoomDecorator::SubscribeSelectedRoomItemCategory(
    std::function<void(const RoomItemCategory&)> a) {
    return S().selectedRoomItemCategory.Subscribe(std::move(a));
}

// ---- set-up ----

void RoomDecorator::Init() {
    // A second call does nothing, which keeps the subscriptions and the back key handler from
    // being added twice.
    if (_isInit) return;
    for (auto& [room, object] : rooms)
        if (RoomObject* o = object.Get()) o->Initialize(room);
    S().initializedRooms.clear();
    for (auto& [room, object] : rooms) S().initializedRooms[room] = object;
    S().current = this;
    core::Services::Register<IRoomItemObjects>(this);
    // Sent only after the rooms, the shared map, the current decorator and the service are in
    // place, so listeners can look up room objects at once.
    DecorateState::OnInitializeRoomItems().OnNext(engine::rx::Unit{});

    _subscriptions.Add(S().selectedRoomItemCategory.Subscribe(
        [](const RoomItemCategory& c) { OnSelectedRoomItemCategoryChanged(c); }));
    _subscriptions.Add(AvoidPoops::AvoidPoopsShow::IsShow().Subscribe(
        [this](const bool& show) { OnAvoidPoopsIsShowChanged(show); }));
    _subscriptions.Add(
        S().selectedRoomItem.Subscribe([](const RoomItem* const& item) { OnSelectedRoomItemChanged(item); }));
    _subscriptions.Add(DecorateState::SubscribeDecorateMode(
        [](const DecorateState::SettingPtr& setting) { OnDecorateModeChanged(setting); }));
    // The link from browsing to preview: PrevRoomItem and NextRoomItem only move the list, and
    // this passes the new current item on. An empty list's null is dropped, so the selected item
    // stays as it was.
    _subscriptions.Add(S().selectableRoomItems.SubscribeCurrentItem([](const RoomItem* const& item) {
        if (item) S().selectedRoomItem.SetValue(item);
    }));
    // Remembered in _backRegistered, so OnDestroy removes the handler only if it was really added.
    if (auto* gm = GameManager::Instance()) {
        gm->AddBackFunction(GameManager::BackAction(this, &RoomDecorator::OnEscapeKeyPressed), kBackPriority);
        _backRegistered = true;
    }
    _isInit = true;
}

void RoomDecorator::OnDestroy() {
    // Disposed first, because the avoid-poops callback holds this object and must not run once it
    // is gone.
    _subscriptions.Dispose();
    // When another decorator has already run Init, current points to that one, and its rooms and
    // previews must survive the end of this one.
    if (S().current.Get() == this || !S().current) {
        S().initializedRooms.clear();
        S().previewRoom._previewItems.clear();
        S().current.Reset();
    }
    core::Services::Unregister<IRoomItemObjects>(this);
    if (_backRegistered)
        if (auto* gm = GameManager::Instance())
            gm->RemoveBackFunction(GameManager::BackAction(this, &RoomDecorator::OnEscapeKeyPressed));
}

// Null stands both for a room that was never listed and for one whose reference no longer yields
// an object.
RoomObject* RoomDecorator::InitializedRoom(RoomType room) {
    auto it = S().initializedRooms.find(room);
    return it == S().initializedRooms.end() ? nullptr : it->second.Get();
}

RoomItemObject* RoomDecorator::GetRoomItemObject(RoomType room, RoomItemCategory category) {
    RoomObject* object = InitializedRoom(room);
    if (!object) {
        Logger::LogError("Room not found.");
        return nullptr;
    }
    return object->GetRoomItemObject(category);
}

// ---- decoration mode ----

void RoomDecorator::SetIsDecorateMode(DecorateState::SettingPtr setting) {
    if (!setting) {
        Logger::LogError("DecorateModeSetting is null.");
        return;
    }
    // Only entering the mode is checked; leaving it needs no config or room object, so a missing
    // one cannot keep the mode on.
    if (setting->IsDecorateMode) {
        // Checked before publishing, so the mode is never on without a list to show.
        const Data::RoomSetting* roomSetting = RoomConfig::Instance().TryGetRoomSetting(setting->roomType);
        if (!roomSetting || roomSetting->roomCategories.empty()) {
            Logger::LogError("RoomSetting not found.");
            return;
        }
        if (!InitializedRoom(setting->roomType)) {
            Logger::LogError("Room not found.");
            return;
        }
    }
    // Published before the list is filled, because OnSelectedRoomItemChanged takes the room from
    // this setting and ignores items while there is none.
    DecorateState::DecorateMode().SetValue(setting);
    if (setting->IsDecorateMode) SetSelectableRoomItems(setting->roomType, std::nullopt);
}

// Fills the browsing list for one category of a room and starts it at the item the room shows.
// Without a category it takes the first in the room's button order.
void RoomDecorator::SetSelectableRoomItems(RoomType room, std::optional<RoomItemCategory> category) {
    const Data::RoomSetting* roomSetting = RoomConfig::Instance().TryGetRoomSetting(room);
    if (!roomSetting) {
        Logger::LogError("RoomSetting not found.");
        return;
    }
    RoomObject* object = InitializedRoom(room);
    if (!object) {
        Logger::LogError("Room not found.");
        return;
    }
    if (!category) {
        if (roomSetting->roomCategories.empty()) {
            Logger::LogError("RoomSetting not found.");
            return;
        }
        category = roomSetting->roomCategories.front();
    }
    // A category the config gives no items for ends as an empty list, not as an error.
    std::vector<const RoomItem*> list;
    if (auto it = roomSetting->roomItems.find(*category); it != roomSetting->roomItems.end())
        list = it->second;
    // While a setting is present, OnSelectedRoomItemCategoryChanged answers this by calling this
    // method again with the same category, so the chain relies on SetValue not publishing an
    // unchanged value.
    S().selectedRoomItemCategory.SetValue(*category);
    // Read after the category is published, since its handler may have reset a preview and put the
    // saved item back into the room.
    const RoomItem* shown = object->GetCurrentRoomItem(*category);
    S().selectedRoomItem.SetValue(shown);
    const auto at = std::find(list.begin(), list.end(), shown);
    // The third item of the list gives 2, and an item outside the list gives -1. The index has to
    // be worked out before the list is moved away below.
    const int index = at == list.end() ? -1 : static_cast<int>(at - list.begin());
    S().selectableRoomItems.ReplaceList(std::move(list), index);
}

// Puts the newly selected item into the room as a preview. The room comes from the decorate-mode
// setting, since an item carries only its category.
void RoomDecorator::OnSelectedRoomItemChanged(const RoomItem* item) {
    if (!item) return;
    const auto& setting = DecorateState::DecorateMode().Value();
    if (!setting) return;
    if (IsDecorateMode() || isPreviewing()) SetPreviewItem(setting->roomType, item);
}

// A choice that was tried but not taken goes back before the next category opens: a previewed
// cushion returns to the saved one when the player switches to walls.
void RoomDecorator::OnSelectedRoomItemCategoryChanged(RoomItemCategory category) {
    if (isPreviewing()) ResetPreviewItem();
    if (const auto& setting = DecorateState::DecorateMode().Value())
        SetSelectableRoomItems(setting->roomType, category);
}

void RoomDecorator::OnDecorateModeChanged(const DecorateState::SettingPtr& setting) {
    if (setting && !setting->IsDecorateMode && isPreviewing()) ResetPreviewItem();
}

void RoomDecorator::SetPreviewItem(RoomType room, const RoomItem* item) {
    if (!item) {
        Logger::LogError("RoomItem is null.");
        return;
    }
    RoomObject* object = InitializedRoom(room);
    if (!object) return;
    // One entry per room and category. With wall A saved, previewing B and then C leaves only C
    // here, and a reset still brings back A from the record.
    S().previewRoom._previewItems[{room, item->roomItemCategory}] = item;
    object->SetRoomItem(item);
}

void RoomDecorator::ResetPreviewItem() {
    if (!isPreviewing()) return;
    // PreViewInfoList returns its own list, so the map can be cleared after the loop. A room that
    // no longer exists is skipped, but its entry is dropped too.
    for (const auto& info : S().previewRoom.PreViewInfoList())
        if (RoomObject* object = InitializedRoom(info.roomType)) object->SetRoomItem(info.OriginalItem);
    S().previewRoom._previewItems.clear();
}

void RoomDecorator::SelectRoomItemCategory(RoomItemCategory category) {
    S().selectedRoomItemCategory.SetValue(category);
}
void RoomDecorator::PrevRoomItem() {
    S().selectableRoomItems.Prev();
}
void RoomDecorator::NextRoomItem() {
    S().selectableRoomItems.Next();
}

// Falls back to the living room while no decorate-mode setting has been published.
RoomType RoomDecorator::GetSelectedRoomType() {
    const auto& setting = DecorateState::DecorateMode().Value();
    return setting ? setting->roomType : RoomType::LivingRoom;
}

// ---- select, buy, colour ----

bool RoomDecorator::IsAvailableItem(RoomType room, const RoomItem* item) {
    const Data::RoomSetting* roomSetting = RoomConfig::Instance().TryGetRoomSetting(room);
    return item && roomSetting &&
           std::find(roomSetting->roomCategories.begin(), roomSetting->roomCategories.end(),
                     item->roomItemCategory) != roomSetting->roomCategories.end();
}

const RoomItem* RoomDecorator::ReplaceItemInRoom(RoomType room, const RoomItem* item) {
    if (!IsAvailableItem(room, item)) {
        Logger::LogError("Room not found.");
        return nullptr;
    }
    RoomObject* object = InitializedRoom(room);
    if (!object) {
        Logger::LogError("Room not found.");
        return nullptr;
    }
    // Shown first, then recorded. Once the record holds the item, a later preview reset restores
    // this one and no longer its predecessor.
    object->SetRoomItem(item);
    ::Data::StaticData::Room().ChangeRoomItem(room, item->roomItemCategory, item->itemName);
    return item;
}

// Takes the list's current item, which may be null when the list is empty; ReplaceItemInRoom turns
// that down through IsAvailableItem.
const RoomItem* RoomDecorator::SelectRoomItem() {
    const auto& setting = DecorateState::DecorateMode().Value();
    if (!setting) {
        Logger::LogError("Room not found.");
        return nullptr;
    }
    return ReplaceItemInRoom(setting->roomType, S().selectableRoomItems.Current());
}

// Returns whether the price was taken, with a message. BuyRoomItem passes on the message of a
// failure and replaces that of a success.
std::pair<bool, std::string> RoomDecorator::TryPayForRoomItem(const RoomItem& item) {
    auto& player = ::Data::StaticData::Player();
    switch (item.moneyType) {
        case ::Data::MoneyType::Coin:
            if (!player.TrySubtractCoin(item.price)) {
                core::Services::Get<ui::IToastService>().ShowToast("not_enough_coin");
                return {false, "Not enough coins."};
            }
            return {true, "Coins deducted successfully."};
        case ::Data::MoneyType::Gem:
            if (!player.TrySubtractGem(item.price)) {
                core::Services::Get<ui::IToastService>().ShowToast("not_enough_gem");
                return {false, "Not enough gems."};
            }
            return {true, "Gems deducted successfully."};
        default:
            return {false, "Invalid MoneyType."};
    }
}

// The result starts as a failure carrying the selected item; each early return only fills in the
// message, and IsSuccess is set once the payment has gone through.
RoomDecorator::BuyRoomItemResult RoomDecorator::BuyRoomItem() {
    const RoomItem* item = S().selectedRoomItem.Value();
    BuyRoomItemResult result{false, item, {}};
    // Everything is checked before any money is taken.
    if (!item) {
        result.Message = "RoomItem is null.";
        return result;
    }
    auto& record = ::Data::StaticData::Room();
    if (record.IsAlreadyOwned(item->itemName)) {
        result.Message = "You already have this item.";
        return result;
    }
    // An item with needLv 5 is refused at level 4 and allowed at level 5.
    if (::Data::StaticData::Player().GetLevel() < item->needLv) {
        result.Message = "Player level too low.";
        return result;
    }
    const auto& setting = DecorateState::DecorateMode().Value();
    // Makes the same checks as ReplaceItemInRoom, so that call is not expected to fail after the
    // item has already been added to the owned ones.
    if (!setting || !IsAvailableItem(setting->roomType, item) || !InitializedRoom(setting->roomType)) {
        result.Message = "Room not found.";
        return result;
    }
    if (item->moneyType != ::Data::MoneyType::Coin && item->moneyType != ::Data::MoneyType::Gem) {
        result.Message = "Invalid MoneyType.";
        return result;
    }
    // The money is taken last, after both saves of the delivery were written: a failed write or a kill
    // in between can give the item away, never take the money for nothing.
    auto& player = ::Data::StaticData::Player();
    const bool coin = item->moneyType == ::Data::MoneyType::Coin;
    // A balance equal to the price is enough: 100 coins buy an item priced 100, while 99 bring up
    // the toast.
    if ((coin ? player.GetCoin() : player.GetGem()) < item->price) {
        core::Services::Get<ui::IToastService>().ShowToast(coin ? "not_enough_coin" : "not_enough_gem");
        result.Message = coin ? "Not enough coins." : "Not enough gems.";
        return result;
    }
    const std::string saveId(::Rooms::Data::RoomSaveData::SaveId);
    record.AddRoomItem(item->itemName);
    // Asked straight after AddRoomItem, because it reports on the last save under this id and
    // ReplaceItemInRoom leads to another one.
    if (!SaveNLoadManager::LastSaveWritten(saveId)) {
        result.Message = "The owned items could not be saved.";
        return result;
    }
    if (!ReplaceItemInRoom(setting->roomType, item)) {
        result.Message = "Room not found.";
        return result;
    }
    if (!SaveNLoadManager::LastSaveWritten(saveId)) {
        result.Message = "The room's item could not be saved.";
        return result;
    }
    auto [paid, message] = TryPayForRoomItem(*item);
    result.Message = message;
    if (!paid) return result;
    result.IsSuccess = true;
    result.Message = "Item added successfully.";
    return result;
}

void RoomDecorator::ChangeSelectedItemSubTextureInfo(int idx) {
    const RoomItem* item = S().selectedRoomItem.Value();
    if (!item || !item->ExistSubTexture()) return;
    // With three sub-textures the valid indices are 0 to 2; others are ignored. The choice is
    // recorded for the room and category, not for the item.
    if (idx < 0 || idx >= static_cast<int>(item->roomSubTextureInfos.size())) return;
    ::Data::StaticData::Room().ChangeSubTextureInfo(GetSelectedRoomType(), SelectedRoomItemCategoryValue(),
                                                    idx);
}

// The item the record holds, even while the room shows a preview; null when nothing is saved for
// that slot.
const RoomItem* RoomDecorator::GetOriginalItem(RoomType room, RoomItemCategory category) {
    const auto saved = ::Data::StaticData::Room().GetCurrentRoomItem(room, category);
    return saved ? RoomItemLoader::Instance().GetRoomItem(*saved) : nullptr;
}

const RoomItem* RoomDecorator::GetOriginalItem() {
    return GetOriginalItem(GetSelectedRoomType(), SelectedRoomItemCategoryValue());
}

// ---- avoid-poops dressing and back key ----

void RoomDecorator::SetCushionShown(bool shown) {
    RoomObject* living = InitializedRoom(RoomType::LivingRoom);
    if (!living) return;
    if (RoomItemObject* cushion = living->GetRoomItemObject(RoomItemCategory::Cushion))
        cushion->GetGameObject()->SetActive(shown);
}

void RoomDecorator::OnAvoidPoopsIsShowChanged(bool isShow) {
    if (isShow) {
        // The dressing is put on only while the current waypoint is Mainroom. The hiding branch
        // below has no such test, so the room is restored even if the waypoint has changed since.
        if (VisualController::CurrentIngameWaypoint().Value() != IngameWaypoint::Mainroom) return;
        const Data::RoomSetting* living = RoomConfig::Instance().TryGetRoomSetting(RoomType::LivingRoom);
        if (living) {
            // Random walls and floors go in as previews, so the saved room is untouched and
            // ResetPreviewItem can undo them. A category without items keeps its present look.
            for (RoomItemCategory category : {RoomItemCategory::Wall, RoomItemCategory::Floor}) {
                auto it = living->roomItems.find(category);
                if (it != living->roomItems.end() && !it->second.empty())
                    SetPreviewItem(RoomType::LivingRoom, core::ExtendClass::GetRandomItem(it->second));
            }
        }
        SetCushionShown(false);
        return;
    }
    if (isPreviewing()) ResetPreviewItem();
    SetCushionShown(true);
}

// Returns true only when it has left decorate mode. Reading the room through Value() relies on
// IsDecorateMode being true only while a setting exists.
bool RoomDecorator::OnEscapeKeyPressed() {
    if (!IsDecorateMode()) return false;
    SetIsDecorateMode(false, DecorateState::DecorateMode().Value()->roomType);
    return true;
}

}  // namespace Rooms
