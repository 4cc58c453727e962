/*
 * Builds the home scene without a window and gives tests short ways to look into it. SetUp clears
 * class-wide state, makes fresh records, starts the engine and the view, builds the home and runs
 * one frame; TearDown undoes this with the engine going first. The static helpers go from the
 * current decorator to a room, then to a category slot, then to the item shown there.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "core/EvolutionViewState.h"
#include "core/data/CharacterData.h"
#include "core/data/PlayerData.h"
#include "core/data/RoomSaveData.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "core/minigames/AvoidPoopsShow.h"
#include "pet/VisualCollection.h"
#include "pet/VisualController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/render/HeadlessRenderer.h"
#include "progression/rooms/HomeScene.h"
#include "progression/rooms/RoomDecorator.h"
#include "progression/rooms/RoomItemLoader.h"
#include "progression/rooms/RoomObjects.h"
#include "support/TestEngine.h"

namespace rooms_test {

using Rooms::RoomDecorator;
using Rooms::RoomType;
using Rooms::Data::RoomItemCategory;

// These classes keep state beyond a single test, so it is cleared both before and after each one;
// a test then doesn't depend on which ran earlier.
inline void ResetClassWideState() {
    RoomDecorator::ResetForTests();
    VisualController::ResetForTests();
    AvoidPoops::AvoidPoopsShow::ResetForTests();
    EvolutionViewStatus::ResetForTests();
}

// A new game's records (no files written) and the home built into a headless 540x960 engine.
class HomeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetClassWideState();
        Data::StaticData::RecreateAllForTests();
        SaveNLoadManager::IsBlockLocalSave = true;
        // Runs on the fresh records before BuildHome, so that the default rooms and items are
        // there when the home is built.
        Data::StaticData::Room().OnLoaded();
        engine = std::make_unique<testing_support::TestEngine>(
            std::make_unique<engine::HeadlessRenderer>(540, 960));
        // As the game does before the scene: the home view's managers are started.
        VisualController::Instance()->Init();
        world = engine::GameObject::Create("World");
        Rooms::BuildHome(*world);
        BeforeFirstFrame();
        engine->RunFrames(1);
        view = VisualController::Instance();
    }
    // Runs after the home is built, before its start-up frame.
    virtual void BeforeFirstFrame() {}
    void TearDown() override {
        // The engine goes while the records it ran on are still in place; only then are they
        // replaced.
        engine.reset();
        SaveNLoadManager::IsBlockLocalSave = false;
        Data::StaticData::RecreateAllForTests();
        ResetClassWideState();
        // The screen size is static and would otherwise carry over into the next test.
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    }

    static const Rooms::Data::RoomItem* Item(const std::string& name) {
        const auto* item = Rooms::RoomItemLoader::Instance().GetRoomItem(name);
        // A missing item is reported with its name but doesn't stop the test: null is still
        // returned to the caller.
        EXPECT_NE(item, nullptr) << name;
        return item;
    }
    static Rooms::RoomObject* RoomOf(RoomType room) {
        auto* decorator = RoomDecorator::Current();
        // Null when no decorator exists. SlotOf and the helpers built on it use the result
        // unchecked, so they need a built home.
        return decorator ? decorator->rooms.at(room).Get() : nullptr;
    }
    static Rooms::RoomCategoryObject* SlotOf(RoomType room, RoomItemCategory category) {
        return RoomOf(room)->categoryObjects.at(category).Get();
    }
    static std::string Shown(RoomType room, RoomItemCategory category) {
        auto* shown = SlotOf(room, category)->ActivatedRoomItemObject();
        // An empty string means that the slot shows no item.
        if (!shown) return "";
        return shown->GetComponent<Rooms::RoomItemIdentifier>()->itemName;
    }
    static int ActiveChildren(RoomType room, RoomItemCategory category) {
        auto* g = SlotOf(room, category)->GetGameObject();
        int n = 0;
        // Counts direct children by their own flag, whether or not a parent is hidden: three
        // children with one switched on give 1.
        for (size_t i = 0; i < g->ChildCount(); ++i) n += g->GetChild(i)->ActiveSelf() ? 1 : 0;
        return n;
    }

    std::unique_ptr<testing_support::TestEngine> engine;
    engine::GameObject* world = nullptr;
    VisualController* view = nullptr;
};

}  // namespace rooms_test
