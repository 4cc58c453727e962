/*
 * Checks that the screens a player can leave draw their way out with the sprite named icon_close.
 * One test builds popups into holders of their own and takes two views out of the main canvas; the
 * other opens platform dialogs and a rewarded video and inspects their canvas layers. Both pass
 * the root of each screen to ExpectOneLook, which recognises a close button only by its object
 * name, so renaming one can make its screen fail.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Sprite.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/sdk/MobileAds.h"
#include "platform/sdk/SdkDialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "progression/rooms/ui/DecorateViewScene.h"
#include "support/TestEngine.h"
#include "ui/MainUiScene.h"
#include "ui/PopupLook.h"
#include "ui/PopupSelectLanguage.h"
#include "ui/UIItem.h"
#include "ui/evolution/EvolutionUiScene.h"
#include "ui/shop/PopupShop.h"

using namespace engine;

namespace {

// Folds the ASCII capitals and searches for a part of the name, so CloseButton and btn_EXIT both
// count, and so would Enclosed.
bool IsCloseName(const std::string& name) {
    std::string lower;
    for (char c : name) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return lower.find("close") != std::string::npos || lower.find("exit") != std::string::npos;
}

// Every screen with a way out (the popups, the views, the platform's account and ad screens) closes
// with the same button: the shared close sprite, not a letter or a glyph of its own.
class CloseButtonLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        Data::StaticData::RecreateAllForTests();
        SaveNLoadManager::IsBlockLocalSave = true;
        engine = std::make_unique<testing_support::TestEngine>(std::make_unique<HeadlessRenderer>(540, 960));
    }
    void TearDown() override {
        engine.reset();
        SaveNLoadManager::IsBlockLocalSave = false;
        Data::StaticData::RecreateAllForTests();
    }

    // Expects under root at least one close button, each showing the shared sprite, and no text
    // that draws a cross instead.
    static void ExpectOneLook(GameObject* root, const std::string& screen) {
        // A text fails only when the whole of it is one of these crosses; a word with an x in it
        // passes. The heavy cross is listed twice because the second one carries an invisible
        // variation selector, which makes it a different string.
        for (Text* text : root->GetComponentsInChildren<Text>(true))
            for (const char* cross : {"X", "x", "×", "✕", "✖", "✖️", "❌"})
                EXPECT_NE(text->GetText(), cross)
                    << screen << ": " << text->GetGameObject()->Name() << " draws a cross as text";
        // Objects to press come as Button or as UIItem, so both kinds are gathered. An object with
        // both is checked and counted twice, which does no harm since only a count of zero fails.
        std::vector<GameObject*> buttons;
        for (Button* b : root->GetComponentsInChildren<Button>(true)) buttons.push_back(b->GetGameObject());
        for (UIItem* u : root->GetComponentsInChildren<UIItem>(true)) buttons.push_back(u->GetGameObject());
        int closers = 0;
        for (GameObject* go : buttons) {
            if (!IsCloseName(go->Name())) continue;
            ++closers;
            auto* image = go->GetComponent<Image>();
            // A failed ASSERT leaves this function but not the test that called it, so the
            // remaining screens are still checked.
            ASSERT_NE(image, nullptr) << screen << ": " << go->Name();
            ASSERT_NE(image->GetSprite(), nullptr) << screen << ": " << go->Name();
            EXPECT_EQ(image->GetSprite()->Name(), "icon_close") << screen << ": " << go->Name();
        }
        // Without this count a screen with no close button would pass, because the loop would have
        // had nothing to check.
        EXPECT_GT(closers, 0) << screen << " has no close button";
    }

    std::unique_ptr<testing_support::TestEngine> engine;
};

TEST_F(CloseButtonLookTest, PopupsAndViewsShareTheCloseSprite) {
    struct Case {
        const char* screen;
        std::function<void(GameObject*)> build;
    };
    // The two views have empty builders because they are part of the canvas built below. The loop
    // picks them by their screen text, so that text must stay equal to the one compared there.
    const std::vector<Case> cases = {
        {"yes/no popup", [](GameObject* p) { PopupLook::BuildYesNo(p); }},
        {"input popup", [](GameObject* p) { PopupLook::BuildInput(p); }},
        {"shop", [](GameObject* p) { ui::BuildShop(p); }},
        {"language popup", [](GameObject* p) { ::PopupSelectLanguage::Build(p); }},
        {"evolution tree", [](GameObject* p) { ui::BuildEvolutionTree(p); }},
        {"evolution view", [](GameObject*) {}},
        {"decoration view", [](GameObject*) {}},
    };
    ui::UiBuilder canvas("MainCanvas");
    ui::BuildMainUi(*canvas.Root());
    ui::BuildEvolutionUi(*canvas.Root());
    Rooms::BuildDecorateView(*canvas.Root());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        GameObject* root = nullptr;
        // The std::string makes this a comparison of characters; two plain char pointers would be
        // compared by address.
        if (std::string(c.screen) == "evolution view")
            root = canvas.Root()->Find("MainUI")->Find("EvolutionView");
        else if (std::string(c.screen) == "decoration view")
            root = canvas.Root()->Find("MainUI")->Find("DecorateView");
        else {
            // Each popup gets its own holder, so the close button of one case cannot satisfy the
            // count of another.
            root = GameObject::Create(std::string("Holder ") + c.screen);
            c.build(root);
        }
        ASSERT_NE(root, nullptr);
        ExpectOneLook(root, c.screen);
    }
}

TEST_F(CloseButtonLookTest, PlatformScreensShareTheCloseSprite) {
    // Asks for the dialog layer anew at each check instead of keeping a pointer from before the
    // dialog was opened.
    const auto layer = [] { return sdk::SdkCanvas::Layer(sdk::SdkCanvas::DialogOrder); };
    sdk::SdkDialogs::OpenSignIn({sdk::ProviderType::Google}, [](auto) {});
    ExpectOneLook(layer(), "sign-in");
    sdk::SdkDialogs::OpenAccountPrompt(sdk::ProviderType::Google, [](auto) {});
    ExpectOneLook(layer(), "account name");
    sdk::SdkDialogs::OpenConflict(sdk::DialogPlayer{1, "a"}, sdk::DialogPlayer{2, "b"},
                                  sdk::ConflictPreview(2), [](auto) {});
    ExpectOneLook(layer(), "conflict");

    // The ad arrives through the callback, which writes to this variable by reference. A frame
    // runs before the ad is expected, and another after Show before its layer is inspected.
    std::shared_ptr<ads::RewardedAd> video;
    ads::RewardedAd::Load("unit", "keyword", [&](auto ad, auto) { video = ad; });
    engine->RunFrames(1);
    ASSERT_TRUE(video);
    video->Show([](auto) {});
    engine->RunFrames(1);
    ExpectOneLook(sdk::SdkCanvas::Layer(sdk::SdkCanvas::AdvertisementOrder), "rewarded video");
}

}  // namespace
