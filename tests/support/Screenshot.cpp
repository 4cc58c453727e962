#include "support/Screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace testing_support {

void WriteScreenshot(TestEngine& engine, const std::string& stem) {
    std::filesystem::create_directories("screenshots");
    const std::string path = "screenshots/" + stem + ".png";
    ASSERT_TRUE(engine.Get().GetRenderer()->SaveScreenshot(path)) << path;
    // A blank or cut-off picture compresses to far less.
    EXPECT_GT(std::filesystem::file_size(path), 10000u) << path;
}

}  // namespace testing_support
