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
    Debug::LogWarning("after");
    EXPECT_EQ(outer, std::vector<std::string>{"[Warning] after"});

    // An empty sink means the default one; the one it replaced comes back to the caller.
    Debug::Sink mine = Debug::SetSink(nullptr);
    EXPECT_TRUE(static_cast<bool>(mine));
    Debug::SetSink(std::move(previous));
}

}  // namespace
}  // namespace engine
