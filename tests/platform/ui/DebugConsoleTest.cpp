/*
 * Checks the on-screen log console: it is made on first demand, stays the single instance, shows
 * the latest log lines and survives a scene change. Instance(false) only looks the console up, so
 * the tests can ask whether one exists without making it.
 */
#include "platform/ui/DebugConsole.h"

#include <gtest/gtest.h>

#include "UiTestFixture.h"
#include "platform/engine/Debug.h"
#include "platform/engine/SceneManager.h"

namespace {

using ConsoleTest = UiTest;

TEST_F(ConsoleTest, NothingIsMadeUntilFirstShownThenItFollowsTheLog) {
    EXPECT_EQ(ui::DebugConsole::Instance(/*create=*/false), nullptr);
    engine::ScopedLogCapture quiet;
    engine::Debug::LogWarning("before the console");

    ui::DebugConsole* console = ui::DebugConsole::Instance();
    ASSERT_NE(console, nullptr);
    EXPECT_FALSE(console->IsVisible());
    console->SetVisible(true);
    EXPECT_TRUE(console->IsVisible());
    // Lines from before it existed show too: the log keeps them.
    EXPECT_NE(console->ShownText().find("[Warning] before the console"), std::string::npos);

    for (int i = 0; i < ui::DebugConsole::ShownLines + 5; ++i)
        engine::Debug::Log("line " + std::to_string(i));
    engine.RunFrames(1);
    const std::string& shown = console->ShownText();
    EXPECT_EQ(shown.find("before the console"), std::string::npos) << "only the latest lines fit";
    EXPECT_NE(shown.find("[Log] line " + std::to_string(ui::DebugConsole::ShownLines + 4)),
              std::string::npos);
    // Newlines only separate the lines, so there is one fewer than there are lines.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), ui::DebugConsole::ShownLines - 1);

    console->SetVisible(false);
    EXPECT_FALSE(console->IsVisible());
    EXPECT_EQ(ui::DebugConsole::Instance(/*create=*/false), console) << "one console per run";
}

TEST_F(ConsoleTest, OutlivesASceneChange) {
    ui::DebugConsole* console = ui::DebugConsole::Instance();
    console->SetVisible(true);
    // The new scene builds nothing, so a console found afterwards can only be the old one.
    engine::SceneManager::RegisterScene("Other", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Other");
    engine.RunFrames(2);
    EXPECT_EQ(ui::DebugConsole::Instance(/*create=*/false), console);
    EXPECT_TRUE(console->IsVisible());
}

}  // namespace
