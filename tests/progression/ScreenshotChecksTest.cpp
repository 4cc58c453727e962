/*
 * Tests the screenshot checks themselves, since a check that can't fail would prove nothing. The
 * fixture draws a panel with a label and keeps a hidden cover ready. Failures runs a check while
 * catching what it reports and returns the messages as text. One test expects no messages from an
 * intact screen; the other breaks the screen in one way at a time, looks for the matching message
 * and repairs it before the next step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ScreenshotFixture.h"
#include "core/data/SaveNLoadManager.h"
#include "core/data/StaticData.h"
#include "platform/engine/GameObject.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "support/TestEngine.h"
#include "support/UiBox.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Rect;

// The screenshot tests' checks on a plain screen: a panel with a label, on a cream background.
class ScreenshotChecksTest : public ::testing::Test {
protected:
    void SetUp() override {
        Data::StaticData::RecreateAllForTests();
        SaveNLoadManager::IsBlockLocalSave = true;
        engine = std::make_unique<testing_support::TestEngine>(
            std::make_unique<engine::HeadlessRenderer>(540, 960));
        ui::UiBuilder canvas("Canvas");
        auto* back = testing_support::UiBox(canvas.Root(), "Back", Rect{0, 0, 540, 960});
        back->AddComponent<engine::Image>()->SetColor(Color::FromHex(0xFFF4E6));
        panel = testing_support::UiBox(canvas.Root(), "Panel", Rect{100, 400, 340, 200});
        panel->AddComponent<engine::Image>()->SetColor(Color::FromHex(0x5ED1C1));
        auto* labelGo = testing_support::UiBox(panel, "Label", Rect{20, 70, 300, 60});
        label = labelGo->AddComponent<engine::Text>();
        label->SetText("Hello");
        label->SetFontSize(40);
        label->SetColor(Color::White());
        // Lets a long text run on past its 300 pixel box instead of wrapping, which the out-of-box
        // case relies on.
        label->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
        // Reaches 20 pixels past the panel on each side (80 to 460 across, 380 to 620 up) and has
        // the background's colour, so once active it leaves nothing of the panel to see.
        cover = testing_support::UiBox(canvas.Root(), "Cover", Rect{80, 380, 380, 240});
        cover->AddComponent<engine::Image>()->SetColor(Color::FromHex(0xFFF4E6));
        cover->SetActive(false);
        engine->RunFrames(2);
    }
    void TearDown() override {
        engine.reset();
        SaveNLoadManager::IsBlockLocalSave = false;
        Data::StaticData::RecreateAllForTests();
    }

    // The messages of the failures the check reports, joined.
    template <class Element>
    std::string Failures(Element* element) {
        ::testing::TestPartResultArray results;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
            // The element's type picks the overload. The reporter takes the failures only while it
            // lives, so the inner block must end before the results are read and the test's own
            // expectations report normally again.
            screenshots::ExpectShown(*engine, element);
        }
        std::string all;
        for (int i = 0; i < results.size(); ++i)
            all += std::string(results.GetTestPartResult(i).message()) + "\n";
        return all;
    }

    std::unique_ptr<testing_support::TestEngine> engine;
    GameObject* panel = nullptr;
    GameObject* cover = nullptr;
    engine::Text* label = nullptr;
};

TEST_F(ScreenshotChecksTest, AShownPanelAndItsLabelPass) {
    EXPECT_EQ(Failures(panel), "");
    EXPECT_EQ(Failures(label), "");
    // The check shows the element again.
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_TRUE(label->GetGameObject()->ActiveSelf());
}

// Each way a screen can break makes the check fail.
TEST_F(ScreenshotChecksTest, ACoveredInvisibleOrEmptyElementAndATextOutOfItsBoxFail) {
    using ::testing::HasSubstr;
    cover->SetActive(true);
    // Hiding a panel that lies behind the cover changes no pixels, so its share is 0.
    EXPECT_THAT(Failures(panel), HasSubstr("Panel is hardly seen"));
    EXPECT_THAT(Failures(label), HasSubstr("Label is hardly seen"));
    cover->SetActive(false);

    // The label is the panel's child and still vanishes with it, but its glyphs are too few: a
    // quarter of the 340x200 panel is 17000 pixels, and the whole label box has only 18000.
    panel->GetComponent<engine::Image>()->SetColor(Color::FromHex(0xFFF4E6).WithAlpha(0.f));
    EXPECT_THAT(Failures(panel), HasSubstr("Panel is hardly seen"));
    panel->GetComponent<engine::Image>()->SetColor(Color::FromHex(0x5ED1C1));

    label->SetText("");
    // An empty text draws nothing either, so other messages may be joined to this one; the test
    // looks for a part of the string.
    EXPECT_THAT(Failures(label), HasSubstr("Label says nothing"));
    label->SetText("A greeting far too long for its box");
    EXPECT_THAT(Failures(label), HasSubstr("runs out of its box"));
    label->SetText("Hello");

    // The label's own flag stays on here; the check fails because it asks about the whole
    // hierarchy.
    panel->SetActive(false);
    EXPECT_THAT(Failures(label), HasSubstr("Label is not shown"));
}

}  // namespace
