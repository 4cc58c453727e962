/*
 * Checks how log calls become text lines and where those lines go: to stderr through the default
 * sink, to a sink set with SetSink, or into a ScopedLogCapture. The sink is shared by the whole
 * program, so the tests reset it, put the earlier one back by hand, or let the end of a capture's
 * scope do so. Debug also keeps a capped history of lines and a running count, whichever sink is
 * in place.
 */
#include "platform/engine/Debug.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Object.h"

namespace engine {
namespace {

TEST(DebugTest, DefaultSinkWritesOneLinePerCallWithTheContextName) {
    Debug::ResetSink();
    const Object pet("Pet");
    testing::internal::CaptureStderr();
    Debug::LogWarning("hungry", &pet);
    Debug::Log("plain");
    Debug::LogException(std::runtime_error("boom"), &pet);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[Warning] hungry (context: Pet)\n[Log] plain\n[Exception] boom (context: Pet)\n");
}

TEST(DebugTest, SinksAreReplacedAndRestored) {
    std::vector<std::string> outer;
    Debug::Sink previous = Debug::SetSink([&](LogType type, const std::string& message, const Object*) {
        // The context is replaced by null here, so lines in outer carry no context suffix.
        outer.push_back(Debug::FormatLine(type, message, nullptr));
    });
    {
        ScopedLogCapture capture;
        const Object bowl("Bowl");
        Debug::LogError("empty", &bowl);
        Debug::Log("fine");
        EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"[Error] empty (context: Bowl)", "[Log] fine"}));
        EXPECT_TRUE(capture.Contains(LogType::Error, "mpt"));
        EXPECT_FALSE(capture.Contains(LogType::Warning, "empty"));
        EXPECT_EQ(capture.Count(LogType::Log), 1u);
        EXPECT_EQ(capture.Entries().front().context, &bowl);
    }
    // The capture is out of scope, so this line reaches the lambda again. The two lines logged
    // inside the block did not.
    Debug::LogWarning("after");
    EXPECT_EQ(outer, std::vector<std::string>{"[Warning] after"});

    // An empty sink means the default one; the one it replaced comes back to the caller.
    Debug::Sink mine = Debug::SetSink(nullptr);
    EXPECT_TRUE(static_cast<bool>(mine));
    // The lambda refers to the local vector outer, so it must not stay installed after the test
    // returns.
    Debug::SetSink(std::move(previous));
}

}  // namespace
}  // namespace engine

TEST(DebugRecentLinesTest, KeepsTheLatestLinesOldestFirstWhateverTheSink) {
    engine::ScopedLogCapture capture;  // a sink that writes nowhere: the console still sees the lines
    // Earlier tests may have logged already, so only the difference from this count is checked.
    const std::uint64_t before = engine::Debug::LineCount();
    const std::size_t extra = 25;
    for (std::size_t i = 0; i < engine::Debug::RecentCapacity + extra; ++i)
        engine::Debug::LogWarning("recent " + std::to_string(i));
    EXPECT_EQ(engine::Debug::LineCount(), before + engine::Debug::RecentCapacity + extra);

    const auto all = engine::Debug::RecentLines();
    ASSERT_EQ(all.size(), engine::Debug::RecentCapacity);
    // The 25 extra lines push out numbers 0 to 24, which leaves 25 as the oldest one kept.
    EXPECT_EQ(all.front(), "[Warning] recent " + std::to_string(extra));
    EXPECT_EQ(all.back(), "[Warning] recent " + std::to_string(engine::Debug::RecentCapacity + extra - 1));
    const auto last = engine::Debug::RecentLines(2);
    EXPECT_EQ(last, (std::vector<std::string>{all[all.size() - 2], all.back()}));
}
